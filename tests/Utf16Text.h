#pragma once

#include <string>
#include <string_view>

namespace ferun {

// `text` (ASCII) as a file saved in UTF-16 would hold it: little- or big-endian, with or without
// the byte order mark.
inline std::string utf16(std::string_view text, bool littleEndian, bool withMark)
{
    std::string out;
    if (withMark)
        out += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

} // namespace ferun
