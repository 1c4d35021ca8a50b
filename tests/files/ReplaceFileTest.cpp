/*
 * Tests replaceFileContents, which puts new bytes at a path and returns nullopt on success or a
 * message naming the failed step, the path and the system's reason. Each test uses its own
 * TempFolder and afterwards checks both the bytes on disk and the folder's listing, so a stray
 * temporary file or a damaged original shows up as a failure. Writes can be routed through a
 * WriteCall, or through a FileCalls pair whose first member takes open's arguments and whose
 * second takes write's, to interrupt, shorten or fail calls. The parameterised suite pairs each
 * such failure with the step and errno that the message must name.
 */
#include "ReplaceFile.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace ferun {
namespace {

const std::string OldContents = "old contents\r\n";
// The length 34 keeps the NUL and the text after it, which a bare literal would drop; it checks
// that the contents are written as bytes.
const std::string NewContents = std::string("new contents with a NUL \0 and more", 34);

// Masking with 07777 drops the file-type bits of st_mode; a failed stat is recorded as a test
// failure, and the zeroed struct then gives 0.
mode_t permissionsOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(ReplaceFileContents, WritesANewFileWithTheUsualPermissions)
{
    TempFolder folder;
    const std::string target = folder.file("picture.jpg");
    // Fixing the mask makes the expected 0644 hold whatever mask the runner has; the old mask is
    // restored right after the call so later tests are unaffected.
    const mode_t previousMask = ::umask(022);
    const auto failure = replaceFileContents(target, NewContents);
    ::umask(previousMask);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(readBytes(target), NewContents);
    EXPECT_EQ(permissionsOf(target), 0644u);
    // Only the target is listed, so no temporary file is left beside it.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.jpg"});
}

TEST(ReplaceFileContents, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::string target = folder.file("picture.jpg");
    writeBytes(target, OldContents + OldContents);
    // 0640 differs from the mode a new file gets under mask 022, so finding it after the
    // replacement shows the old mode was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(replaceFileContents(target, NewContents), std::nullopt);
    EXPECT_EQ(readBytes(target), NewContents);
    EXPECT_EQ(permissionsOf(target), 0640u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"picture.jpg"});
}

TEST(ReplaceFileContents, KeepsWritingAfterShortWritesAndInterruptions)
{
    TempFolder folder;
    const std::string target = folder.file("picture.jpg");
    int calls = 0;
    // Odd-numbered calls fail with EINTR and even ones write at most 5 bytes, so the 34 bytes need
    // 7 successful writes between 7 interruptions, and the file must still match exactly.
    const WriteCall stuttering = [&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 5));
    };
    EXPECT_EQ(replaceFileContents(target, NewContents, stuttering), std::nullopt);
    EXPECT_EQ(readBytes(target), NewContents);
}

enum class Target { ExistingFile, Folder, InMissingFolder };

// failedStep is the verb the message must name, and error is the errno whose strerror text must
// end it.
struct FailureCase {
    const char* name;
    Target target;
    FileCalls (*makeCalls)(); // none: the real open(2) and write(2)
    const char* failedStep;
    int error;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Takes half of what it is asked for, then fails as a broken disk would.
FileCalls failingHalfWay()
{
    // Asked for all 34 bytes, the first call writes 17; every later call fails with EIO, so the
    // write step and EIO must be named.
    return {nullptr, [wroteHalf = false](int fd, const void* data, std::size_t size) mutable -> ssize_t {
                if (wroteHalf) {
                    errno = EIO;
                    return -1;
                }
                wroteHalf = true;
                return ::write(fd, data, size / 2);
            }};
}

// Room for a few bytes, then none.
FileCalls diskFull()
{
    // room counts down by what each write takes; once three bytes are in, every call fails with
    // ENOSPC.
    return {nullptr, [room = std::size_t{3}](int fd, const void* data, std::size_t size) mutable -> ssize_t {
                if (room == 0) {
                    errno = ENOSPC;
                    return -1;
                }
                const ssize_t taken = ::write(fd, data, std::min(size, room));
                room -= static_cast<std::size_t>(taken);
                return taken;
            }};
}

// Takes nothing without saying why; asked again, it reports an error the caller should never get to see.
FileCalls stopsTakingBytes()
{
    // The case expects ENOSPC, so the zero-byte return alone must decide the reason.
    return {nullptr, [asked = false](int, const void*, std::size_t) mutable -> ssize_t {
                if (!asked) {
                    asked = true;
                    return 0;
                }
                errno = EIO;
                return -1;
            }};
}

// A folder its user may not write in. Permissions do not stop root, so the refusal is played out.
FileCalls folderRefusesNewFiles()
{
    // Only open is replaced; it fails with EACCES for any path, and the case expects the create
    // step to be named.
    return {[](const char*, int, mode_t) {
                errno = EACCES;
                return -1;
            },
            nullptr};
}

// Runs ExplainAndLeaveTheFolderAsItWas once for each FailureCase listed below.
class ReplaceFileFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFileFailures, ExplainAndLeaveTheFolderAsItWas)
{
    const FailureCase& c = GetParam();
    // Both an existing file and a non-empty folder are set up in every case, so each run also
    // checks that the one not targeted is left alone.
    TempFolder folder;
    const std::string existing = folder.file("picture.jpg");
    writeBytes(existing, OldContents);
    const std::string folderTarget = folder.file("folder.jpg");
    std::filesystem::create_directory(folderTarget);
    writeBytes(folderTarget + "/inside", OldContents);
    const std::vector<std::string> namesBefore = folder.names();

    // The existing file, the folder, or a path inside a folder that does not exist.
    const std::string target = c.target == Target::ExistingFile ? existing
                               : c.target == Target::Folder     ? folderTarget
                                                                : folder.file("missing/picture.jpg");
    // makeCalls is called for each run, so every run starts with fresh lambda state such as
    // wroteHalf or room.
    const auto failure = c.makeCalls ? replaceFileContents(target, NewContents, c.makeCalls())
                                     : replaceFileContents(target, NewContents);

    // For example, the half-way case expects "не удалось записать файл " followed by the target,
    // ": " and strerror(EIO).
    EXPECT_EQ(failure, std::string("не удалось ") + c.failedStep + " файл " + target + ": " + std::strerror(c.error));
    // The same listing as before: any file made for the failed write must be gone, and nothing new
    // may appear.
    EXPECT_EQ(folder.names(), namesBefore);
    EXPECT_EQ(readBytes(existing), OldContents);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    EXPECT_EQ(readBytes(folderTarget + "/inside"), OldContents);
}

// The missing folder and the folder target use the real calls: they fail at create with ENOENT and
// at save with EISDIR.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFileFailures,
    testing::Values(
        FailureCase{"missing folder", Target::InMissingFolder, nullptr, "создать", ENOENT},
        FailureCase{"target is a folder", Target::Folder, nullptr, "сохранить", EISDIR},
        FailureCase{"write failing half-way", Target::ExistingFile, failingHalfWay, "записать", EIO},
        FailureCase{"disk full", Target::ExistingFile, diskFull, "записать", ENOSPC},
        FailureCase{"writer stops taking bytes", Target::ExistingFile, stopsTakingBytes, "записать", ENOSPC},
        FailureCase{"folder refuses new files", Target::ExistingFile, folderRefusesNewFiles, "создать", EACCES}));

// symlink_status does not follow links, so a link reports symlink rather than the type of what it
// names.
std::filesystem::file_type typeOf(const std::string& path) { return std::filesystem::symlink_status(path).type(); }

// A link keeps pointing where it did; the file it names gets the bytes, wherever that file lives.
TEST(ReplaceFileContents, WritesThroughLinksToTheFileTheyName)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    const std::string realFile = folder.file("real/beam.dat");
    writeBytes(realFile, OldContents);
    // An unusual mode, so finding it again after the write shows it belongs to the file reached
    // through the links.
    ASSERT_EQ(::chmod(realFile.c_str(), 0604), 0);
    // A relative link to a relative link, as a user's shortcuts may be.
    std::filesystem::create_symlink("real/beam.dat", folder.file("inner"));
    std::filesystem::create_symlink("inner", folder.file("outer"));
    // An absolute link to a file that does not exist yet.
    std::filesystem::create_symlink(folder.file("real/new.dat"), folder.file("dangling"));

    EXPECT_EQ(replaceFileContents(folder.file("outer"), NewContents), std::nullopt);
    EXPECT_EQ(readBytes(realFile), NewContents);
    EXPECT_EQ(permissionsOf(realFile), 0604u);
    EXPECT_EQ(typeOf(folder.file("outer")), std::filesystem::file_type::symlink);
    EXPECT_EQ(typeOf(folder.file("inner")), std::filesystem::file_type::symlink);

    // A link to nothing yet: the file is created where it points.
    EXPECT_EQ(replaceFileContents(folder.file("dangling"), OldContents), std::nullopt);
    EXPECT_EQ(readBytes(folder.file("real/new.dat")), OldContents);
    EXPECT_EQ(typeOf(folder.file("dangling")), std::filesystem::file_type::symlink);

    // No new top-level names, and real holds only beam.dat and new.dat, so no link was turned into
    // a file and no temporary file remains.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"dangling", "inner", "outer", "real"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("real")), {}), 2);
}

// Devices behave like the pipe; a test that broke one would break the machine, so a pipe stands in.
TEST(ReplaceFileContents, RefusesWhatIsNotARegularFile)
{
    TempFolder folder;
    const std::string pipe = folder.file("pipe");
    // A named pipe is a non-regular file that a test can make and remove freely.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::filesystem::create_symlink(pipe, folder.file("to-pipe.jpg"));
    // Two links that name each other, so resolving either one fails with ELOOP.
    std::filesystem::create_symlink("loop-b", folder.file("loop-a"));
    std::filesystem::create_symlink("loop-a", folder.file("loop-b"));
    const std::vector<std::string> namesBefore = folder.names();

    // Named directly, the reason gives the kind of file; reached through a link, the reason also
    // names the file the link leads to.
    EXPECT_EQ(replaceFileContents(pipe, NewContents),
              "не удалось сохранить файл " + pipe + ": это не обычный файл, а устройство, канал или сокет");
    EXPECT_EQ(replaceFileContents(folder.file("to-pipe.jpg"), NewContents),
              "не удалось сохранить файл " + folder.file("to-pipe.jpg") + ": " + pipe +
                  " — не обычный файл, а устройство, канал или сокет");
    EXPECT_EQ(replaceFileContents(folder.file("loop-a"), NewContents),
              "не удалось сохранить файл " + folder.file("loop-a") + ": " + std::strerror(ELOOP));

    // The pipe is still a pipe, so it was not replaced by a regular file.
    EXPECT_EQ(typeOf(pipe), std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.names(), namesBefore);
}

} // namespace
} // namespace ferun
