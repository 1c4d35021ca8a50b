#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// Stands in for write(2): same arguments, same result (the bytes taken, or -1 with errno set).
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// Puts `bytes` in place of the file at `path` in one step: they go to a new file beside it, reach the
// disk, and only then does that file take the name. A replaced file keeps its permissions; a new one
// gets the usual ones (0666 less the umask). Nothing on success; otherwise a short Russian reason with
// the system's own error text, and the old file at `path` is untouched and no temporary file is left.
std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes);

// The same, writing through `write`, so that a failing disk can be played out.
std::optional<std::string> replaceFileContents(const std::string& path, std::string_view bytes, const WriteCall& write);

} // namespace ferun
