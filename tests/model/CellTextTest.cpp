/*
 * Tests two cell readers. One reads a load value into an optional double, given the locale's
 * decimal separator. The other reads a position into an optional 32-bit integer. Each
 * parameterised case pairs a text with its expected result, and an empty optional means the text
 * must be rejected. Cases are printed by name so that a failing one is easy to find.
 */
#include "CellText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace ferun {
namespace {

// The separator is the one the user's locale uses; the value reader is called with it.
struct ValueCase {
    const char* name;
    std::string text;
    std::string separator;
    std::optional<double> expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueCell : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueCell, ReadsTheNumberOrRejectsTheText)
{
    const ValueCase& c = GetParam();
    const auto value = parseValueCell(c.text, c.separator);
    // Stops the test when presence differs, so the next line dereferences the value only when both
    // sides hold one.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << "text '" << c.text << "'";
    if (c.expected) {
        // Exact equality holds because every expected value here is exactly representable, such as
        // 1.5, 2.5 or -12.5.
        EXPECT_EQ(*value, *c.expected) << "text '" << c.text << "'";
    }
}

// A point or a comma is accepted whatever the locale, and so is the locale's own separator, but
// only one separator may appear in a text. For example, "-1,25e1" under "٫" reads -12.5. Overflow
// is rejected, but underflow reads as zero.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ValueCell,
    testing::Values(ValueCase{"plain", "10", ".", 10.0}, ValueCase{"blanks around", "  1.5  ", ".", 1.5},
                    ValueCase{"plus sign", "+2", ".", 2.0}, ValueCase{"minus without whole digits", "-.5", ".", -0.5},
                    ValueCase{"no fraction digits", "3.", ".", 3.0}, ValueCase{"lone separator", ".", ".", 0.0},
                    ValueCase{"exponent", "1e3", ".", 1000.0}, ValueCase{"signed exponent", "25E-1", ".", 2.5},
                    ValueCase{"plus exponent", "1.5e+2", ".", 150.0}, ValueCase{"comma separator", "1,5", ",", 1.5},
                    ValueCase{"point under a comma locale", "2.5", ",", 2.5},
                    ValueCase{"comma under a point locale", "1,5", ".", 1.5},
                    ValueCase{"comma under another separator", "-1,25e1", "٫", -12.5},
                    ValueCase{"the user's own separator", "1٫5", "٫", 1.5},
                    ValueCase{"both separators", "1.5,2", ",", std::nullopt},
                    ValueCase{"comma then point", "1,5.", ".", std::nullopt},
                    ValueCase{"empty", "", ".", std::nullopt}, ValueCase{"blanks only", "   ", ".", std::nullopt},
                    ValueCase{"sign only", "-", ".", std::nullopt},
                    ValueCase{"exponent without digits", "1e", ".", std::nullopt},
                    ValueCase{"two separators", "1.5.2", ".", std::nullopt},
                    ValueCase{"letters", "abc", ".", std::nullopt},
                    ValueCase{"thousands separator", "1 000", ".", std::nullopt},
                    ValueCase{"too large", "1e400", ".", std::nullopt},
                    ValueCase{"too large by its digits", std::string(400, '9'), ".", std::nullopt},
                    ValueCase{"too small reads as zero", "1e-400", ".", 0.0},
                    ValueCase{"infinity is not a number", "inf", ".", std::nullopt}));

// These texts have no exact binary value, so they must round to the same nearest double the
// compiler gives the literal. A value built up digit by digit could be off in the last bit.
TEST(ValueCell, ReadsTheNearestDouble)
{
    EXPECT_EQ(*parseValueCell("0.1", "."), 0.1);
    EXPECT_EQ(*parseValueCell("0,1", ","), 0.1);
    EXPECT_EQ(*parseValueCell("123456.789e-3", "."), 123.456789);
}

struct PositionCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class PositionCell : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionCell, ReadsAStrictInteger)
{
    const PositionCase& c = GetParam();
    // Comparing the optionals checks presence and value together.
    EXPECT_EQ(parseIntegerText(c.text), c.expected) << "text '" << c.text << "'";
}

// Leading blanks and a sign are allowed, but a trailing blank is not. The whole 32-bit range is
// accepted and one past either end is rejected, so overflow must be refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Syntax, PositionCell,
    testing::Values(PositionCase{"plain", "3000", 3000}, PositionCase{"leading blanks", "  12", 12},
                    PositionCase{"plus", "+12", 12}, PositionCase{"minus", "-12", -12},
                    PositionCase{"trailing blank", "12 ", std::nullopt}, PositionCase{"fraction", "1.5", std::nullopt},
                    PositionCase{"empty", "", std::nullopt}, PositionCase{"blank", " ", std::nullopt},
                    PositionCase{"sign only", "-", std::nullopt}, PositionCase{"largest", "2147483647", 2147483647},
                    PositionCase{"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    PositionCase{"one past the largest", "2147483648", std::nullopt},
                    PositionCase{"one past the smallest", "-2147483649", std::nullopt},
                    PositionCase{"many digits", "99999999999999999999999", std::nullopt},
                    PositionCase{"hexadecimal", "0x10", std::nullopt}));

} // namespace
} // namespace ferun
