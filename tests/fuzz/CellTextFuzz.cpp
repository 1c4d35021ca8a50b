// Value and integer cells as typed into a table.
#include "CellText.h"
#include "FuzzCheck.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using ferun::fuzz::require;

namespace {

std::string swapped(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char& c : out)
        if (c == from)
            c = to;
    return out;
}

// The text between the blanks at its ends, when it is made only of what a number in C notation is
// written with; strtod and strtoll read it in the C locale the fuzzer runs in.
std::optional<std::string> plainNumberText(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view inner = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (inner.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    return std::string(inner);
}

// Whatever the C library reads as a whole finite number in range, the cell reads as the same value.
void compareWithStrtod(std::string_view text, std::optional<double> cell)
{
    const auto plain = plainNumberText(text);
    if (!plain)
        return;
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(plain->c_str(), &end);
    if (end != plain->c_str() + plain->size())
        return;
    if (errno == ERANGE) {
        if (std::isinf(expected))
            require(!cell, "a number too large for a double is no value");
        return; // an underflow: the cell reads zero, the C library a denormal or zero
    }
    require(cell.has_value(), "a number the C library reads is a value cell");
    require(*cell == expected, "a value cell reads the nearest double");
}

void compareWithStrtoll(std::string_view text, std::optional<std::int32_t> integer)
{
    const auto plain = plainNumberText(text);
    if (!plain || text.find_last_not_of(' ') != text.size() - 1)
        return; // no blanks after an integer
    if (plain->find_first_of(".eE") != std::string::npos || plain->find_first_of("+-", 1) != std::string::npos)
        return;
    errno = 0;
    char* end = nullptr;
    const long long expected = std::strtoll(plain->c_str(), &end, 10);
    if (end != plain->c_str() + plain->size())
        return;
    const bool fits = errno != ERANGE && expected >= std::numeric_limits<std::int32_t>::min() &&
                      expected <= std::numeric_limits<std::int32_t>::max();
    require(integer.has_value() == fits, "an integer reads exactly when it fits 32 bits");
    require(!integer || *integer == expected, "an integer reads its value");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto point = ferun::parseValueCell(text, ".");
    const auto comma = ferun::parseValueCell(text, ",");
    require(!point || std::isfinite(*point), "a value cell reads as a finite number");
    require(!comma || std::isfinite(*comma), "a value cell reads as a finite number");
    // Both separators are read whatever the system's is, so the system's makes no difference.
    require(point.has_value() == comma.has_value(), "both systems accept the same cells");
    require(!point || *point == *comma, "both systems read the same value");
    // The separator is the only difference between the two ways of writing a number.
    if (text.find(',') == std::string_view::npos) {
        const auto written = ferun::parseValueCell(swapped(text, '.', ','), ",");
        require(point.has_value() == written.has_value(), "both separators accept the same numbers");
        require(!point || *point == *written, "both separators read the same value");
    }

    compareWithStrtod(text, point);
    const auto integer = ferun::parseIntegerText(text);
    compareWithStrtoll(text, integer);
    if (integer) {
        // What was accepted reads back from its plain decimal form.
        const auto again = ferun::parseIntegerText(std::to_string(*integer));
        require(again && *again == *integer, "an integer reads back from its decimal text");
        // Every integer cell is also a value cell of that value.
        require(point && *point == static_cast<double>(*integer), "an integer cell is a value cell");
    }
    return 0;
}
