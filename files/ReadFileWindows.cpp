// Reading a whole file on Windows: the same limits and reasons as elsewhere, through the Windows API
// with the file's name as UTF-16, so that Cyrillic names open.
#include "ReadFile.h"
#include "FileSteps.h"
#include "WindowsText.h"

namespace ferun {

using file_steps::failed;
using file_steps::tooLarge;

FileBytes readFileBytes(const std::string& path, std::size_t limit)
{
    const std::wstring name = wideOf(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed("это папка, а не файл");
    // Others may go on reading, writing or even replacing it meanwhile, as they may elsewhere.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return failed(systemMessage(GetLastError()));
    const auto fail = [file](std::string reason) {
        CloseHandle(file);
        return failed(std::move(reason));
    };

    std::string bytes;
    LARGE_INTEGER size{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
        if (static_cast<unsigned long long>(size.QuadPart) > limit)
            return fail(tooLarge(limit));
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                break;
            return fail(systemMessage(error));
        }
        if (got == 0)
            break;
        if (bytes.size() + got > limit)
            return fail(tooLarge(limit));
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return {std::move(bytes), {}};
}

} // namespace ferun
