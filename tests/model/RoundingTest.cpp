/*
 * Checks roundHalfEven: exact halves go to the even neighbour, other values to the nearest
 * integer, and values that cannot round into a signed 32-bit int, NaN included, throw
 * IntegerOverflowError.
 */
#include "Rounding.h"

#include <gtest/gtest.h>

namespace ferun {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{2999.5, 3000}, {2998.5, 2998}, {-2.5, -2},    {-3.5, -4}, {0.5, 0},
                                            {1.5, 2},       {2.4999, 2},    {-29.99, -30}, {7.0, 7}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(RoundHalfEven, ValuesOutsideTheIntegerRangeOverflow)
{
    EXPECT_EQ(roundHalfEven(2147483647.4), 2147483647);
    EXPECT_EQ(roundHalfEven(-2147483648.0), -2147483647 - 1);
    // 2147483647.5 would round to the even 2147483648, one past the int range.
    EXPECT_THROW(roundHalfEven(2147483647.5), IntegerOverflowError);
    EXPECT_THROW(roundHalfEven(-1e20), IntegerOverflowError);
    EXPECT_THROW(roundHalfEven(std::nan("")), IntegerOverflowError);
}

} // namespace
} // namespace ferun
