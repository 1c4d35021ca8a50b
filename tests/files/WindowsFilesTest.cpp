// Reading and replacing files with the Windows calls: Cyrillic names, read-only files, files another
// program holds open, folders. Built and run only for Windows (under Wine on the build machine).
#include "ReadFile.h"
#include "ReplaceFile.h"
#include "Utf8Path.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace ferun {
namespace {

// Joins a name onto the temp folder's own path; file("") gives that folder. Going through utf8Path
// both ways keeps Cyrillic names as UTF-8 text in the returned string.
std::string utf8Name(const TempFolder& folder, const std::string& name)
{
    return utf8Text(utf8Path(folder.file("")) / utf8Path(name));
}

TEST(WindowsFiles, CyrillicNamesAreWrittenAndReadBack)
{
    const TempFolder folder;
    const std::string inner = utf8Name(folder, "Балки");
    // The folder is made through the filesystem library, not through the code under test, so only
    // the file inside it tests replaceFileContents.
    ASSERT_TRUE(std::filesystem::create_directory(utf8Path(inner)));
    const std::string path = inner + "\\Прогон №1.dat";
    // A nullopt result means the write succeeded. The second write puts a shorter content over a
    // longer one, so any tail left from the first would show in the read-back.
    EXPECT_EQ(replaceFileContents(path, "6000\r\n0\r\n"), std::nullopt);
    EXPECT_EQ(readFileBytes(path, 1024).bytes, "6000\r\n0\r\n");
    EXPECT_EQ(replaceFileContents(path, "9000\r\n"), std::nullopt);
    EXPECT_EQ(readFileBytes(path, 1024).bytes, "9000\r\n");
    EXPECT_EQ(folder.names().size(), 1u); // no temporary file left beside it
}

TEST(WindowsFiles, AReadOnlyFileIsNotReplaced)
{
    const TempFolder folder;
    const std::string path = folder.file("locked.dat");
    writeBytes(path, "keep");
    // The read-only mark is set through the wide Windows call on the converted path. ASSERT stops
    // the test if the mark cannot be set, since the rest would then prove nothing.
    ASSERT_TRUE(SetFileAttributesW(utf8Path(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const auto error = replaceFileContents(path, "new");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("только для чтения"), std::string::npos) << *error;
    // Clears the mark again, so that the read-back and the temp folder's later handling meet a
    // plain file.
    SetFileAttributesW(utf8Path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readBytes(path), "keep");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"locked.dat"});
}

TEST(WindowsFiles, AFileHeldOpenElsewhereIsReportedAndKept)
{
    const TempFolder folder;
    const std::string path = folder.file("open.dat");
    writeBytes(path, "keep");
    // As an editor holds a file: it lets others read, but not delete or rename it.
    const HANDLE held = CreateFileW(utf8Path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not as a null handle.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto error = replaceFileContents(path, "new");
    // The handle is closed before any ASSERT, because a failed ASSERT returns at once and would
    // leave the file held.
    CloseHandle(held);
    ASSERT_TRUE(error.has_value());
    // rfind(..., 0) == 0 holds only when the message starts with this prefix naming the path. The
    // system's reason follows after the colon.
    EXPECT_EQ(error->rfind("не удалось сохранить файл " + path + ": ", 0), 0u) << *error;
    EXPECT_EQ(readBytes(path), "keep");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"open.dat"});
}

TEST(WindowsFiles, FoldersAndLargeFilesAreRefused)
{
    const TempFolder folder;
    const std::string inner = folder.file("beam.dat");
    // The folder's name ends in .dat, so refusing it cannot depend on the name.
    ASSERT_TRUE(std::filesystem::create_directory(inner));
    EXPECT_EQ(readFileBytes(inner, 1024).error, "это папка, а не файл");
    EXPECT_NE(replaceFileContents(inner, "x").value_or("").find("это папка"), std::string::npos);

    const std::string large = folder.file("large.dat");
    writeBytes(large, std::string(2048, 'x'));
    EXPECT_EQ(readFileBytes(large, 1024).error, "файл больше 1024 байт");
    // The same 2048-byte file reads once the limit is 2048, so a file exactly at the limit is
    // accepted.
    EXPECT_EQ(readFileBytes(large, 2048).bytes, std::string(2048, 'x'));
    // For a missing file only a non-empty error is required, whatever its wording.
    EXPECT_FALSE(readFileBytes(folder.file("missing.dat"), 1024).error.empty());
}

} // namespace
} // namespace ferun
