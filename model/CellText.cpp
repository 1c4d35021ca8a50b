/*
 * Reads table cells as decimal values, accepting the user's separator or either of '.' and ',',
 * and as signed 32-bit integers. A value is checked character by character, rewritten with '.' and
 * converted by std::from_chars, which ignores the locale. The exponent of its leading digit then
 * decides whether an out-of-range result is refused or read as zero.
 */
#include "CellText.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace ferun {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view s, std::size_t i)
{
    // Only the space character is skipped, so a cell starting with a tab or other whitespace is
    // rejected.
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

std::size_t skipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Decimal exponent of the leading non-zero digit of a normalised "digits.digitsEexp" text,
// enough to tell an overflow from an underflow when the conversion reports the range exceeded.
long leadingExponent(std::string_view normalised)
{
    long exponent = 0;
    const auto e = normalised.find('e');
    if (e != std::string_view::npos) {
        const bool negative = normalised[e + 1] == '-';
        for (std::size_t k = negative ? e + 2 : e + 1; k < normalised.size() && exponent < 1'000'000'000; ++k)
            exponent = exponent * 10 + (normalised[k] - '0');
        if (negative)
            exponent = -exponent;
    }
    const std::string_view mantissa = normalised.substr(0, e);
    const auto dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos)
        return exponent + static_cast<long>(whole.size() - firstWhole) - 1;
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : mantissa.substr(dot + 1);
    const auto firstFraction = fraction.find_first_not_of('0');
    // Otherwise it lies firstFraction + 1 places below them, e.g. "0.0012e-400" gives −400 − 2 − 1
    // = −403.
    return exponent - static_cast<long>(firstFraction) - 1;
}

// Length of the decimal separator at the start of `rest`: the user's own, or either of the two that
// engineers type and paste from spreadsheets whatever their system uses; 0 when there is none.
std::size_t separatorLength(std::string_view rest, std::string_view decimalSeparator)
{
    // The user's separator is tried first, so one longer than a character is consumed whole.
    if (!decimalSeparator.empty() && rest.starts_with(decimalSeparator))
        return decimalSeparator.size();
    return !rest.empty() && (rest[0] == '.' || rest[0] == ',') ? 1 : 0;
}

} // namespace

std::optional<double> parseValueCell(std::string_view text, std::string_view decimalSeparator)
{
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t wholeStart = i;
    i = skipDigits(text, i);
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    bool hasSeparator = false;
    std::string_view fraction;
    // Only one separator is read: in "1,234.5" the fraction stops at '.', the rest is not blank
    // and the cell is rejected.
    if (const std::size_t length = separatorLength(text.substr(i), decimalSeparator)) {
        hasSeparator = true;
        i += length;
        const std::size_t fractionStart = i;
        i = skipDigits(text, i);
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    // Empty text, a bare sign or "e5" is rejected here.
    if (whole.empty() && !hasSeparator)
        return std::nullopt;
    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const std::size_t signAt = j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t digitsStart = j;
        j = skipDigits(text, j);
        // An 'e' must be followed by digits, so "1e" or "1e+" is rejected rather than read as 1.
        if (j == digitsStart)
            return std::nullopt;
        exponent = text.substr(signAt, j - signAt);
        i = j;
    }
    if (skipBlanks(text, i) != text.size())
        return std::nullopt;

    // The same number with "." and no "+", for the locale-free conversion; a lone separator is 0.
    std::string normalised = whole.empty() ? std::string("0") : std::string(whole);
    normalised += '.';
    normalised += fraction;
    if (!exponent.empty()) {
        normalised += 'e';
        normalised += exponent[0] == '+' ? exponent.substr(1) : exponent;
    }

    double value = 0.0;
    const char* first = normalised.data();
    const char* last = first + normalised.size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (leadingExponent(normalised) > 0)
            return std::nullopt; // too large to represent
        value = 0.0;             // too small: reads as zero
    } else if (ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    // The sign read at the start is applied only now, so the normalised text never carries one.
    return negative ? -value : value;
}

std::optional<std::int32_t> parseIntegerText(std::string_view text)
{
    std::size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    i = skipDigits(text, i);
    // Unlike a value cell, at least one digit is required and no trailing blanks are allowed.
    if (i == digitsStart || i != text.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (std::size_t k = digitsStart; k < i; ++k) {
        magnitude = magnitude * 10 + (text[k] - '0');
        // Stopping once past 2147483648 keeps the 64-bit sum from overflowing on long digit runs
        // and still admits the magnitude of INT32_MIN.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only the positive side can exceed: "2147483648" is refused here, while "-2147483648" fits.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace ferun
