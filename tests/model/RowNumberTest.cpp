/*
 * Checks that checkedRowNumber returns row numbers 0 to 65535 unchanged and throws RangeCheckError
 * for any outside that range.
 */
#include "RuntimeErrors.h"

#include <gtest/gtest.h>

namespace ferun {
namespace {

TEST(CheckedRowNumber, KeepsWhatFitsSixteenBitsAndRefusesTheRest)
{
    for (const int row : {0, 1, 5000, 65535})
        EXPECT_EQ(checkedRowNumber(row), row);
    for (const int row : {-1, 65536, 70001})
        EXPECT_THROW(checkedRowNumber(row), RangeCheckError) << row;
}

} // namespace
} // namespace ferun
