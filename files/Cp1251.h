#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// Beam files are CP1251 text; the program works in UTF-8. Byte 0x98, which has no character in
// CP1251, stands for the control character U+0098 both ways, so that every byte reads and writes back
// unchanged. The conversion is a table of the code page, the same on every platform.
class Cp1251Converter {
public:
    enum class Direction { ToUtf8, FromUtf8 };

    explicit Cp1251Converter(Direction direction);

    // Nothing when a character has no counterpart in the other encoding, or the UTF-8 is malformed.
    std::optional<std::string> convert(std::string_view input);

private:
    Direction m_direction;
};

// One text each way, through a converter of its own.
std::optional<std::string> cp1251ToUtf8(std::string_view bytes);
std::optional<std::string> utf8ToCp1251(std::string_view text);

} // namespace ferun
