/*
 * Converts one token of a catalogue file into a float in two stages. hasNumberSyntax first walks
 * the token with skipDigits and accepts only the plain decimal form. parseCatalogueNumber then
 * drops a leading plus and leaves the conversion to from_chars.
 */
#include "CatalogueNumber.h"

#include <charconv>
#include <system_error>

namespace ferun {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// True when `token` is written as the catalogues write numbers; from_chars alone would also take
// "inf", "nan" and hexadecimal digits.
bool hasNumberSyntax(std::string_view token)
{
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    const std::size_t wholeStart = i;
    i = skipDigits(token, i);
    // Whole and fraction digits are counted together, so "5." and ".5" pass while "." or "-" alone
    // fail at the next check.
    std::size_t digits = i - wholeStart;
    if (i < token.size() && token[i] == '.') {
        const std::size_t fractionStart = ++i;
        i = skipDigits(token, i);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        i = skipDigits(token, i);
        // An exponent marker needs digits after it, so "1e" and "1e+" are rejected.
        if (i == exponentStart)
            return false;
    }
    // Any trailing text, as in "1.5x" or "2,5", fails here.
    return i == token.size();
}

} // namespace

std::optional<float> parseCatalogueNumber(std::string_view token)
{
    if (!hasNumberSyntax(token))
        return std::nullopt;
    if (token.front() == '+')
        token.remove_prefix(1); // from_chars takes no plus sign
    float value = 0;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(token.data(), last, value, std::chars_format::general);
    // An out-of-range token such as "1e50" ends here through the error code.
    if (ec != std::errc{} || end != last)
        return std::nullopt;
    return value;
}

} // namespace ferun
