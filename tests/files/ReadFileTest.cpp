/*
 * Checks that readFileBytes returns a file's bytes raw when it is exactly at the limit, refuses
 * one byte more or an endless device with a size message, and reports the system's own reason when
 * a path is missing or is a folder.
 */
#include "ReadFile.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ferun {
namespace {

constexpr std::size_t MiB = 1024 * 1024;

TEST(ReadFileBytes, ReadsAFileUpToTheLimitAndRefusesOneByteMore)
{
    TempFolder folder;
    const std::string path = folder.file("beam.dat");
    std::string bytes(MiB, 'x');
    // A NUL first and a high byte last show that the bytes come back unchanged, not as C text.
    bytes[0] = '\0';
    bytes[MiB - 1] = '\x98';
    writeBytes(path, bytes);
    EXPECT_EQ(readFileBytes(path, MiB).bytes, bytes);

    writeBytes(path, bytes + "y");
    const FileBytes refused = readFileBytes(path, MiB);
    EXPECT_EQ(refused.bytes, std::nullopt);
    EXPECT_EQ(refused.error, "файл больше 1 МиБ");
}

// A device has no size to look at beforehand; the reading stops at the limit instead of never.
TEST(ReadFileBytes, StopsAnEndlessDeviceAtTheLimit)
{
    const FileBytes refused = readFileBytes("/dev/zero", MiB);
    EXPECT_EQ(refused.bytes, std::nullopt);
    EXPECT_EQ(refused.error, "файл больше 1 МиБ");
}

TEST(ReadFileBytes, GivesTheSystemsReasonForWhatCannotBeRead)
{
    TempFolder folder;
    EXPECT_EQ(readFileBytes(folder.file("absent.dat"), MiB).error, std::strerror(ENOENT));
    // An empty name gives the folder itself, which cannot be read as a file.
    EXPECT_EQ(readFileBytes(folder.file(""), MiB).error, std::strerror(EISDIR));
}

} // namespace
} // namespace ferun
