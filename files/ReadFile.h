#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ferun {

struct FileBytes {
    std::optional<std::string> bytes;
    std::string error; // when nothing was read: a short Russian reason, without the file's name
};

// The whole file at `path`, or why not. A file larger than `limit` bytes is refused before it is read;
// one that only turns out larger while being read (a device, a pipe) is refused once past the limit, so
// reading never takes more memory than the limit.
FileBytes readFileBytes(const std::string& path, std::size_t limit);

} // namespace ferun
