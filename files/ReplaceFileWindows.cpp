// Replacing a file on Windows: the bytes go to a new file beside the old one, reach the disk, and then
// take its name in one MoveFileEx, as rename does elsewhere. Names are UTF-16 for the system, so
// Cyrillic ones work. A read-only file, or one that another program holds open so that it cannot be
// replaced, is reported and left as it was.
#include "ReplaceFile.h"
#include "WindowsText.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace ferun {
namespace {

std::string failure(const char* step, const std::string& path, const std::string& reason)
{
    return std::string("не удалось ") + step + " файл " + path + ": " + reason;
}

int createBeside(const std::string& path, std::string& temporaryPath, const OpenCall& open)
{
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + '.';
        for (int i = 0; i < 6; ++i)
            temporaryPath += Letters[pick(entropy)];
        const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
        const int fd = open ? open(temporaryPath.c_str(), flags, _S_IREAD | _S_IWRITE)
                            : _wopen(wideOf(temporaryPath).c_str(), flags, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        const unsigned part = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const ssize_t taken = write ? write(fd, bytes.data(), part) : _write(fd, bytes.data(), part);
        if (taken < 0)
            return false;
        if (taken == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(taken));
    }
    return true;
}

} // namespace

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes)
{
    return replaceFileContents(path, bytes, FileCalls{});
}

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const WriteCall& write)
{
    return replaceFileContents(path, bytes, FileCalls{nullptr, write});
}

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::wstring target = wideOf(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failure("сохранить", path, "это папка, а не файл");
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return failure("сохранить", path, "файл только для чтения");

    std::string temporaryPath;
    const int fd = createBeside(path, temporaryPath, calls.open);
    if (fd < 0)
        return failure("создать", path, std::strerror(errno));
    const std::wstring temporary = wideOf(temporaryPath);
    const auto abandon = [&](const char* step, bool open, const std::string& reason) {
        if (open)
            _close(fd);
        DeleteFileW(temporary.c_str());
        return failure(step, path, reason);
    };

    if (!writeAll(fd, bytes, calls.write) || _commit(fd) != 0)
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
