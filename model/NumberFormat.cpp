/*
 * Converts between a decimal count and the "%1.<n>f" pattern, and prints doubles in fixed notation
 * with that count through std::to_chars, so the output never depends on the C locale.
 */
#include "NumberFormat.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace ferun {
namespace {

int decimalsOf(std::string_view numFormat)
{
    constexpr std::string_view prefix = "%1.";
    // The pattern needs at least one digit between "%1." and 'f'. Anything else, or a count
    // outside 0..9 such as "%1.12f", falls back to 2.
    if (numFormat.size() < prefix.size() + 2 || numFormat.substr(0, prefix.size()) != prefix || numFormat.back() != 'f')
        return 2;
    const std::string_view digits = numFormat.substr(prefix.size(), numFormat.size() - prefix.size() - 1);
    int decimals = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
    if (error != std::errc() || end != digits.data() + digits.size() || decimals < 0 || decimals > 9)
        return 2;
    return decimals;
}

} // namespace

std::string numberFormatFor(int decimals)
{
    if (decimals < 0 || decimals > 9)
        throw std::out_of_range("decimals outside 0..9: " + std::to_string(decimals));
    // For example, 3 gives "%1.3f", which decimalsOf reads back as 3.
    return std::string("%1.") + static_cast<char>('0' + decimals) + 'f';
}

int numberFormatDecimals(std::string_view numFormat) { return decimalsOf(numFormat); }

std::string formatNumber(std::string_view numFormat, double value, std::string_view decimalSeparator)
{
    // Room for the largest double in fixed notation: 309 digits, sign, point and nine decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      decimalsOf(numFormat));
    std::string text(buffer.data(), result.ptr);
    // to_chars writes '.' as the point. Only that one character is replaced, and the separator may
    // be longer than a character.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace ferun
