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

// Whether a text was saved in UTF-8 rather than CP1251: it starts with the UTF-8 byte order mark, or it
// holds Cyrillic letters written as UTF-8 and is UTF-8 throughout, which CP1251 Cyrillic text
// practically never is (its small letters are bytes that UTF-8 allows only before two continuations).
bool savedAsUtf8(std::string_view bytes);

} // namespace ferun
