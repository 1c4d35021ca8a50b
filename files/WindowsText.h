#pragma once

// Windows only: the UTF-8 the program works in, and the text of a Windows error.

#include "Utf8Path.h"

#include <windows.h>

#include <string>

namespace ferun {

inline std::wstring wideOf(const std::string& utf8) { return utf8Path(utf8).wstring(); }

// The system's own text for a Windows error code, in the user's language, as UTF-8.
inline std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ' ||
                                message.back() == L'.'))
        message.pop_back();
    if (message.empty())
        return "ошибка Windows " + std::to_string(error);
    return utf8Text(std::filesystem::path(message));
}

} // namespace ferun
