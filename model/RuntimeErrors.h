#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace ferun {

// The run-time faults that end a command: the window shows their text in a message box.
struct IntegerOverflowError : std::runtime_error {
    IntegerOverflowError() : std::runtime_error("Integer overflow") {}
};

struct RangeCheckError : std::runtime_error {
    RangeCheckError() : std::runtime_error("Range check error") {}
};

struct DivisionByZeroError : std::runtime_error {
    DivisionByZeroError() : std::runtime_error("Floating point division by zero") {}
};

// Checked 32-bit arithmetic: nothing the model computes in integers may wrap silently.
inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw IntegerOverflowError();
    return r;
}

inline std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw IntegerOverflowError();
    return r;
}

inline std::int32_t checkedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw IntegerOverflowError();
    return r;
}

inline std::int32_t checkedNarrow(std::int64_t v)
{
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw IntegerOverflowError();
    return static_cast<std::int32_t>(v);
}

// A table row number as a load keeps it, in 16 bits: a larger one would wrap to another row's number
// and the messages would name the wrong row.
inline std::uint16_t checkedRowNumber(int row)
{
    if (row < 0 || row > std::numeric_limits<std::uint16_t>::max())
        throw RangeCheckError();
    return static_cast<std::uint16_t>(row);
}

} // namespace ferun
