// Value and integer cells as typed into a table.
#include "CellText.h"
#include "FuzzCheck.h"

#include <cmath>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto point = ferun::parseValueCell(text, ".");
    const auto comma = ferun::parseValueCell(text, ",");
    require(!point || std::isfinite(*point), "a value cell reads as a finite number");
    require(!comma || std::isfinite(*comma), "a value cell reads as a finite number");
    // The separator is the only difference between the two ways of writing a number.
    if (text.find(',') == std::string_view::npos) {
        const auto written = ferun::parseValueCell(swapped(text, '.', ','), ",");
        require(point.has_value() == written.has_value(), "both separators accept the same numbers");
        require(!point || *point == *written, "both separators read the same value");
    }

    if (const auto integer = ferun::parseIntegerText(text)) {
        // What was accepted reads back from its plain decimal form.
        const auto again = ferun::parseIntegerText(std::to_string(*integer));
        require(again && *again == *integer, "an integer reads back from its decimal text");
        // Every integer cell is also a value cell of that value.
        require(point && *point == static_cast<double>(*integer), "an integer cell is a value cell");
    }
    return 0;
}
