#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// Stand in for open(2) and write(2): same arguments, same results (a descriptor or the bytes taken,
// or -1 with errno set), so that a failing disk or a folder that refuses new files can be played out.
using OpenCall = std::function<int(const char* path, int flags, mode_t mode)>;
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

struct FileCalls {
    OpenCall open;   // none: the real open(2)
    WriteCall write; // none: the real write(2)
};

// Puts `bytes` in place of the file at `path` in one step: they go to a new file beside it, reach the
// disk, and only then does that file take the name. A symbolic link is followed to the file it names,
// which is replaced while the link stays; a target that is not a regular file (a folder, a device, a
// pipe) is refused rather than replaced by one. A replaced file keeps its permissions; a new one gets
// the usual ones (0666 less the umask). Nothing on success; otherwise a short Russian reason, with the
// system's own error text where there is one, and the old file is untouched and no temporary file is left.
std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls);

inline std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes)
{
    return replaceFileContents(path, bytes, FileCalls{});
}

inline std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes,
                                                      const WriteCall& write)
{
    return replaceFileContents(path, bytes, FileCalls{nullptr, write});
}

} // namespace ferun
