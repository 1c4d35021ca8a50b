#include "ReplaceFile.h"

#include "FileSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace ferun {
namespace {

// As many links in a row as the kernel itself follows before it gives up with ELOOP.
constexpr int LinkHopLimit = 40;

std::string failure(const char* step, const std::string& path, int error)
{
    return std::string("не удалось ") + step + " файл " + path + ": " + std::strerror(error);
}

// The name the file's bytes really live under: a link renamed over would be cut from its file. A link
// to nothing names the file to create. Nothing, with errno set, when the links go round in a circle.
std::optional<std::string> followLinks(std::string path)
{
    for (int hop = 0; hop < LinkHopLimit; ++hop) {
        struct stat info {};
        // Anything but an existing link (a missing file included) is for the later steps to judge.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        path = next.is_absolute() ? target : (std::filesystem::path(path).parent_path() / next).string();
    }
    errno = ELOOP;
    return std::nullopt;
}

// The rename is durable only once the folder itself reaches the disk. The new contents are already in
// place by then, so a folder that cannot be synced is not worth a failure.
void syncFolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::optional<std::string> real = followLinks(path);
    if (!real)
        return failure("сохранить", path, errno);

    // A device or a pipe renamed over would vanish from its folder, replaced by a plain copy of the bytes.
    struct stat old {};
    const bool replacing = ::stat(real->c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return failure("сохранить", path, EISDIR);
    if (replacing && !S_ISREG(old.st_mode))
        return "не удалось сохранить файл " + path + ": " + (*real == path ? "это" : *real + " —") +
               " не обычный файл, а устройство, канал или сокет";

    std::string temporaryPath;
    // Like mkstemp, but the kernel gives the file the permissions any new file gets: mkstemp's 0600
    // would make every saved picture private to its owner.
    const int fd = file_steps::createBeside(*real, temporaryPath, [&](const std::string& name) {
        const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
        return calls.open ? calls.open(name.c_str(), flags, 0666) : ::open(name.c_str(), flags, 0666);
    });
    if (fd < 0)
        return failure("создать", path, errno);

    // Undoes the temporary file, keeping the errno of the step that failed.
    const auto abandon = [&](const char* step, bool open) {
        const int error = errno;
        if (open)
            ::close(fd);
        ::unlink(temporaryPath.c_str());
        return failure(step, path, error);
    };

    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("записать", true);
    const auto write = [&](int to, const void* data, std::size_t size) {
        return calls.write ? calls.write(to, data, size) : ::write(to, data, size);
    };
    if (!file_steps::writeAll(fd, bytes, write) || ::fsync(fd) != 0)
        return abandon("записать", true);
    if (::close(fd) != 0)
        return abandon("записать", false);
    if (::rename(temporaryPath.c_str(), real->c_str()) != 0)
        return abandon("сохранить", false);
    syncFolderOf(*real);
    return std::nullopt;
}

} // namespace ferun
