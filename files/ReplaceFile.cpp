#include "ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace ferun {
namespace {

std::string failure(const char* step, const std::string& path, int error)
{
    return std::string("не удалось ") + step + " файл " + path + ": " + std::strerror(error);
}

// Like mkstemp, but the kernel gives the file the permissions any new file gets: mkstemp's 0600 would
// make every saved picture private to its owner.
int createBeside(const std::string& path, std::string& temporaryPath)
{
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + '.';
        for (int i = 0; i < 6; ++i)
            temporaryPath += Letters[pick(entropy)];
        const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        const ssize_t taken = write(fd, bytes.data(), bytes.size());
        if (taken < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Taking nothing when asked for something would otherwise loop for ever; the disk is as good as full.
        if (taken == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(taken));
    }
    return true;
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

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes)
{
    return replaceFileContents(path, bytes, ::write);
}

std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const WriteCall& write)
{
    std::string temporaryPath;
    const int fd = createBeside(path, temporaryPath);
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

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("записать", true);
    if (!writeAll(fd, bytes, write) || ::fsync(fd) != 0)
        return abandon("записать", true);
    if (::close(fd) != 0)
        return abandon("записать", false);
    if (::rename(temporaryPath.c_str(), path.c_str()) != 0)
        return abandon("сохранить", false);
    syncFolderOf(path);
    return std::nullopt;
}

} // namespace ferun
