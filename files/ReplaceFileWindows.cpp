// Replacing a file on Windows: the bytes go to a new file beside the old one, reach the disk, and then
// take its name in one MoveFileEx, as rename does elsewhere. Names are UTF-16 for the system, so
// Cyrillic ones work. A read-only file, or one that another program holds open so that it cannot be
// replaced, is reported and left as it was.
#include "ReplaceFile.h"
#include "FileSteps.h"
#include "WindowsText.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace ferun {
namespace {

std::string failure(const char* step, const std::string& path, const std::string& reason)
{
    return std::string("не удалось ") + step + " файл " + path + ": " + reason;
}

} // namespace

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::wstring target = wideOf(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failure("сохранить", path, "это папка, а не файл");
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return failure("сохранить", path, "файл только для чтения");

    std::string temporaryPath;
    const int fd = file_steps::createBeside(path, temporaryPath, [&](const std::string& name) {
        const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
        return calls.open ? calls.open(name.c_str(), flags, _S_IREAD | _S_IWRITE)
                          : _wopen(wideOf(name).c_str(), flags, _S_IREAD | _S_IWRITE);
    });
    if (fd < 0)
        return failure("создать", path, std::strerror(errno));
    const std::wstring temporary = wideOf(temporaryPath);
    const auto abandon = [&](const char* step, bool open, const std::string& reason) {
        if (open)
            _close(fd);
        DeleteFileW(temporary.c_str());
        return failure(step, path, reason);
    };

    const auto write = [&](int to, const void* data, std::size_t size) -> ssize_t {
        return calls.write ? calls.write(to, data, size) : _write(to, data, static_cast<unsigned>(size));
    };
    if (!file_steps::writeAll(fd, bytes, write) || _commit(fd) != 0)
        return abandon("записать", true, std::strerror(errno));
    if (_close(fd) != 0)
        return abandon("записать", false, std::strerror(errno));
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        const std::string reason = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED
                                       ? systemMessage(error) + " (файл открыт в другой программе?)"
                                       : systemMessage(error);
        return abandon("сохранить", false, reason);
    }
    return std::nullopt;
}

} // namespace ferun
