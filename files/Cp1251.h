#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// Beam files are CP1251 text; the program works in UTF-8.
// Both return nothing when a character has no counterpart in the other encoding.
std::optional<std::string> cp1251ToUtf8(std::string_view bytes);
std::optional<std::string> utf8ToCp1251(std::string_view text);

} // namespace ferun
