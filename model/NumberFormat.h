#pragma once

#include <string>
#include <string_view>

namespace ferun {

// A value printed with the user's pattern `NumFormat` ("%1.2f": fixed point, two decimals) and the
// given decimal separator, as printf would print it but independent of the C library's locale.
// A pattern that is not "%1.<digits>f" prints with two decimals.
std::string formatNumber(std::string_view numFormat, double value, std::string_view decimalSeparator);

// The pattern for `decimals` decimals: the only patterns the program builds, from one digit 0..9.
// Throws std::out_of_range for any other count, which the callers have already refused.
std::string numberFormatFor(int decimals);

// How many decimals the pattern prints.
int numberFormatDecimals(std::string_view numFormat);

} // namespace ferun
