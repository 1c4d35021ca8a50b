/*
 * Checks parseCatalogueNumber against a table of tokens, where each NumberCase pairs a token with
 * the float it must give, or with nullopt where it must be refused. One parameterised test
 * compares the two. The accepted tokens are an optional sign, digits with at most one point, and
 * an optional exponent that has digits; the refused ones include commas, stray characters, inf,
 * nan, hex floats, a lone sign or point, and the empty token.
 */
#include "CatalogueNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace ferun {
namespace {

struct NumberCase {
    std::string token;
    std::optional<float> expected;
};

// Names each case by its quoted token, so a failure shows which token broke; the empty token
// prints as two quotes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class CatalogueNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(CatalogueNumber, ReadsOnlyPlainDecimalNumbers)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(parseCatalogueNumber(c.token), c.expected);
}

// 0e99999 is accepted because the value is zero however large the exponent is, and the long last
// token must equal the float rounding of its own literal.
INSTANTIATE_TEST_SUITE_P(Written, CatalogueNumber,
                         testing::Values(NumberCase{"35.62", 35.62f}, NumberCase{"4024", 4024.0f},
                                         NumberCase{"+1.5", 1.5f}, NumberCase{"-0.25", -0.25f}, NumberCase{"7.", 7.0f},
                                         NumberCase{".5", 0.5f}, NumberCase{"1.5E+3", 1500.0f},
                                         NumberCase{"25e-1", 2.5f}, NumberCase{"0e99999", 0.0f},
                                         NumberCase{"1.2345678901234567890123", 1.2345678901234567890123f}));

// 1e39 lies above the float range and 1e-50 below it, so out-of-range values come back as nullopt.
INSTANTIATE_TEST_SUITE_P(Refused, CatalogueNumber,
                         testing::Values(NumberCase{"2,5", std::nullopt}, NumberCase{"4.5*", std::nullopt},
                                         NumberCase{"*", std::nullopt}, NumberCase{".", std::nullopt},
                                         NumberCase{"-", std::nullopt}, NumberCase{"+-1", std::nullopt},
                                         NumberCase{"1e", std::nullopt}, NumberCase{"1e+", std::nullopt},
                                         NumberCase{"e5", std::nullopt}, NumberCase{"1.2.3", std::nullopt},
                                         NumberCase{"inf", std::nullopt}, NumberCase{"nan", std::nullopt},
                                         NumberCase{"0x1p3", std::nullopt}, NumberCase{"1e39", std::nullopt},
                                         NumberCase{"1e-50", std::nullopt}, NumberCase{"", std::nullopt}));

} // namespace
} // namespace ferun
