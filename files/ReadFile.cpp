/*
 * Opens the file, checks its kind and size with fstat, then reads it in 64 KiB chunks, checking
 * the running total against the limit. Every return after open first calls the close lambda.
 */
#include "ReadFile.h"
#include "FileSteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ferun {

using file_steps::failed;
using file_steps::tooLarge;

FileBytes readFileBytes(const std::string& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(std::strerror(errno));
    // Closes the file on every way out, keeping the errno of the step that failed.
    const auto close = [fd] {
        const int error = errno;
        ::close(fd);
        errno = error;
    };

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        close();
        return failed(std::strerror(errno));
    }
    // A folder opens read-only, so it is refused here with EISDIR's text instead of failing later
    // in read.
    if (S_ISDIR(info.st_mode)) {
        close();
        return failed(std::strerror(EISDIR));
    }
    // st_size gives the content length only for regular files; pipes and devices pass this check
    // and are held to the limit inside the loop.
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > limit) {
        close();
        return failed(tooLarge(limit));
    }

    std::string bytes;
    if (S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A read interrupted by a signal is retried, not reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            close();
            return failed(std::strerror(errno));
        }
        if (got == 0)
            break;
        // With a limit of 100000, 65536 bytes held and another 65536 read, the total of 131072 is
        // refused before the append, so memory never exceeds the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            close();
            return failed(tooLarge(limit));
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close();
    return {std::move(bytes), {}};
}

} // namespace ferun
