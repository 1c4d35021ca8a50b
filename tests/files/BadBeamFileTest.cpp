// Malformed beam files: each is rejected whole, naming the line and the reason.

#include "BeamDataFile.h"
#include "MalformedBeamFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>

namespace ferun {
namespace malformed {
void PrintTo(const MalformedBeamFile& c, std::ostream* os) { *os << c.name; }
} // namespace malformed

namespace {

using malformed::MalformedBeamFile;

class MalformedFile : public testing::TestWithParam<MalformedBeamFile> {};

TEST_P(MalformedFile, IsRejectedWithItsLineAndReason)
{
    const MalformedBeamFile& c = GetParam();
    const BeamFileReading reading = ReadBeamData(c.bytes);
    EXPECT_FALSE(reading.data.has_value());
    EXPECT_EQ(reading.error.line, c.line);
    EXPECT_EQ(reading.error.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedFile, testing::ValuesIn(malformed::malformedBeamFiles()));

TEST(MalformedFile, TheWellFormedFileOfTheTableReads)
{
    EXPECT_TRUE(ReadBeamData(malformed::WellFormed).data.has_value());
}

int lineCount(std::string_view bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1; }

// Nothing marks the end of a beam file, so a file cut inside its last row still reads (with a
// shorter row); cut anywhere before that row, with CR LF or bare LF line ends, it must be rejected
// at a line the file has.
TEST(TruncatedFile, IsRejectedWhereverItIsCutBeforeItsLastRow)
{
    const std::string crlfFile =
        malformed::crlf({"6000", "2", "1,10,2000", "2,\"2,5\",4000", "1", "1,3,100", "1", "1,5,0,6000"});
    std::string lfFile = crlfFile;
    std::erase(lfFile, '\r');
    for (const std::string& file : {crlfFile, lfFile}) {
        const std::size_t lastRowStart = file.rfind("1,5,0,6000");
        for (std::size_t length = 0; length < file.size(); ++length) {
            const std::string_view cut = std::string_view(file).substr(0, length);
            const BeamFileReading reading = ReadBeamData(cut);
            if (length > lastRowStart) {
                EXPECT_TRUE(reading.data.has_value()) << "cut at " << length << ": " << reading.error.reason;
                continue;
            }
            EXPECT_FALSE(reading.data.has_value()) << "cut at " << length;
            EXPECT_FALSE(reading.error.reason.empty()) << "cut at " << length;
            EXPECT_GE(reading.error.line, 1) << "cut at " << length;
            EXPECT_LE(reading.error.line, lineCount(cut) + 1) << "cut at " << length;
        }
    }
}

// C0 and C1 control characters and DEL, in UTF-8.
bool hasControlCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < ' ' || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

// Random bytes never read as a beam, and the reason stays short and plain enough for a message box.
TEST(GarbageFile, IsRejectedWithAShortReason)
{
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int file = 0; file < 200; ++file) {
        std::string bytes(static_cast<std::size_t>(1 + file * 37), '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        if (file % 2 == 0)
            bytes[0] = '5'; // a plausible start, so that the later checks are reached too
        const BeamFileReading reading = ReadBeamData(bytes);
        EXPECT_FALSE(reading.data.has_value()) << "file " << file;
        EXPECT_LE(reading.error.reason.size(), 200u) << "file " << file << ": " << reading.error.reason;
        EXPECT_FALSE(hasControlCharacter(reading.error.reason)) << "file " << file << ": " << reading.error.reason;
    }
}

} // namespace
} // namespace ferun
