// Values printed with the user's "%1.<n>f" pattern and the system's decimal separator.

#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using ferun::formatNumber;

// Checks formatNumber against printf-style "%1.<n>f" patterns with a given separator.
TEST(NumberFormat, PrintsLikePrintfWithTheGivenSeparator)
{
    struct Case {
        const char* pattern;
        double value;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {"%1.2f", 12.5, ",", "12,50"},
        {"%1.2f", 12.5, ".", "12.50"},
        {"%1.0f", 15.0, ",", "15"},
        {"%1.0f", 2.5, ",", "2"},      // halves to even, as printf
        {"%1.2f", 2.675, ".", "2.67"}, // the double just below 2.675
        {"%1.3f", -0.0005, ",", "-0,001"},
        {"%1.2f", -0.001, ",", "-0,00"},
        {"%1.9f", 1e20, ",", "100000000000000000000,000000000"},
        {"%1.1f", -123456.75, ".", "-123456.8"},
        {"%s", 1.0, ".", "1.00"}, // not a value pattern: two decimals
        {"%1.f", 1.0, ".", "1.00"},
        {"%1.12f", 1.0, ".", "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.pattern, c.value, c.separator), c.text) << c.pattern << " " << c.value;
}

TEST(NumberFormat, ExtremeValuesDoNotOverflow)
{
    // The largest double has 309 integer digits, so its text is a sign, 309 digits, the separator
    // and 9 decimals.
    EXPECT_EQ(formatNumber("%1.9f", -1.7976931348623157e308, ",").size(), 1 + 309 + 1 + 9);
    EXPECT_EQ(formatNumber("%1.2f", INFINITY, ","), "inf");
}

TEST(NumberFormat, PatternsAreBuiltFromOneDigitOnly)
{
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const std::string pattern = ferun::numberFormatFor(decimals);
        EXPECT_EQ(pattern, "%1." + std::to_string(decimals) + "f");
        EXPECT_EQ(ferun::numberFormatDecimals(pattern), decimals);
    }
    // Decimals outside 0 to 9 need more than one digit in the pattern and are refused with
    // std::out_of_range.
    for (const int decimals : {-1, 10, 100})
        EXPECT_THROW(ferun::numberFormatFor(decimals), std::out_of_range) << decimals;
}
