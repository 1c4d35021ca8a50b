#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ferun {

// File names are UTF-8 text throughout the program. A std::filesystem path made from a narrow string
// reads it in the system's code page on Windows (where a Cyrillic name would not survive), so paths
// are made from and turned back into UTF-8 through these, the same on every platform.
inline std::filesystem::path utf8Path(std::string_view text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace ferun
