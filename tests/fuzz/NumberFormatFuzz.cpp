// Numbers printed with the user's pattern: the output must be what printf prints in the C locale.
#include "FuzzCheck.h"
#include "NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <string>

using ferun::fuzz::require;

namespace {

void checkPattern(std::string_view pattern, double value)
{
    const int decimals = ferun::numberFormatDecimals(pattern);
    require(decimals >= 0 && decimals <= 9, "a pattern prints 0 to 9 decimals");

    const std::string point = ferun::formatNumber(pattern, value, ".");
    const std::string comma = ferun::formatNumber(pattern, value, ",");
    require(!point.empty(), "a number prints as something");

    if (!std::isfinite(value))
        return; // no separator to compare
    char expected[400];
    const int length = std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    require(length > 0 && static_cast<std::size_t>(length) < sizeof expected, "printf fits its buffer");
    require(point == expected, "the number prints as printf prints it");

    std::string withComma(expected);
    if (const auto at = withComma.find('.'); at != std::string::npos)
        withComma[at] = ',';
    require(comma == withComma, "the separator replaces the point and nothing else");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    ferun::fuzz::InputBytes input(data, size);
    const auto value = input.take<double>();
    for (char digit = '0'; digit <= '9'; ++digit)
        checkPattern(std::string("%1.") + digit + "f", value);
    // Whatever else the settings may hold as the pattern.
    checkPattern(input.rest(), value);
    return 0;
}
