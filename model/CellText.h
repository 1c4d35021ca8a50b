#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ferun {

// A value cell: optional blanks, sign, digits with one decimal separator, optional exponent,
// optional trailing blanks. The separator is the user's own, "." or ",", whichever the system uses.
// Returns nothing for text that is not such a number or is too large to represent.
std::optional<double> parseValueCell(std::string_view text, std::string_view decimalSeparator);

// An integer (a position cell, a count, a typed parameter): optional leading blanks, optional sign,
// decimal digits, nothing after them, within the signed 32-bit range.
std::optional<std::int32_t> parseIntegerText(std::string_view text);

} // namespace ferun
