#pragma once

#include "RuntimeErrors.h"

#include <cmath>
#include <cstdint>

namespace ferun {

// Nearest integer, halves to the even neighbour (2999.5 -> 3000, 2998.5 -> 2998).
// A value outside the 32-bit range (or not a number) cannot become a position or a rounded shear.
inline std::int32_t roundHalfEven(double v)
{
    if (!(v > -2147483648.5 && v < 2147483647.5))
        throw IntegerOverflowError();
    const double r = v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    return checkedNarrow(static_cast<std::int64_t>(r));
}

} // namespace ferun
