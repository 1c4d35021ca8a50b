#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// The name of the Unicode encoding a text file was saved in ("UTF-16", "UTF-8"), when its first
// bytes say so: a byte order mark, or UTF-16 without one (a NUL beside the first character, which
// no single-byte text has). Nothing for anything else. Read as CP1251, such a file would turn into
// stray letters and NULs, so the readers name the encoding instead.
std::optional<std::string> foreignEncoding(std::string_view bytes);

} // namespace ferun
