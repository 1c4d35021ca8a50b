#pragma once

// The steps of reading and replacing a file that the POSIX and the Windows implementations share;
// each passes its own system calls in.

#include "ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace ferun::file_steps {

inline FileBytes failed(std::string reason) { return {std::nullopt, std::move(reason)}; }

inline std::string tooLarge(std::size_t limit)
{
    constexpr std::size_t MiB = 1024 * 1024;
    return limit % MiB == 0 ? "файл больше " + std::to_string(limit / MiB) + " МиБ"
                            : "файл больше " + std::to_string(limit) + " байт";
}

// Creates a new file beside `path` under a random name through `create` (the name, returning a
// descriptor or -1 with errno set; EEXIST tries another name). The name is left in `temporaryPath`.
template <class Create> int createBeside(const std::string& path, std::string& temporaryPath, Create create)
{
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = path + '.';
        for (int i = 0; i < 6; ++i)
            temporaryPath += Letters[pick(entropy)];
        const int fd = create(temporaryPath);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes all of `bytes` through `write` (write(2)'s arguments and results), in parts a 32-bit count
// can hold, going on after a short write or an interruption.
template <class Write> bool writeAll(int fd, std::string_view bytes, Write write)
{
    while (!bytes.empty()) {
        const std::size_t part = std::min<std::size_t>(bytes.size(), std::size_t{1} << 30);
        const auto taken = write(fd, bytes.data(), part);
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

} // namespace ferun::file_steps
