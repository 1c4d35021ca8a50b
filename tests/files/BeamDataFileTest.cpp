/*
 * Checks the beam data file. WriteBeamData turns the span and three tables (forces, moments,
 * distributed loads) into CP1251 text with CR LF line ends. ReadBeamData parses that text back, or
 * reports the first faulty line with a reason. Each table is a line with its row count followed by
 * one line per row; encodeRowText joins the cells with commas, quoting where needed, and
 * decodeRowText splits them. Round trips show that written data reads back, except that empty
 * cells return as a blank.
 */
#include "BeamDataFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ferun {
namespace {

TEST(WriteBeamData, WritesTheDocumentedExample)
{
    const std::string bytes =
        WriteBeamData(6000, {{"1", "10", "2000"}, {"2", "20", "4000"}}, {{"1", "0", "0"}}, {{"1", "5", "0", "6000"}});
    // The order is the span, then each table as its count and rows; force and moment rows have
    // three cells, load rows four.
    EXPECT_EQ(bytes, "6000\r\n2\r\n1,10,2000\r\n2,20,4000\r\n1\r\n1,0,0\r\n1\r\n1,5,0,6000\r\n");
}

TEST(WriteBeamData, WritesCp1251AndRefusesWhatTheFileCannotCarry)
{
    // Cyrillic text becomes CP1251 bytes, and an empty table is written as a count of 0. A
    // character the code page lacks, or a line break inside a cell, throws instead of writing a
    // file that would read differently.
    EXPECT_EQ(WriteBeamData(1, {{"1", "кН", "0"}}, {}, {}), "1\r\n1\r\n1,\xEA\xCD,0\r\n0\r\n0\r\n");
    EXPECT_THROW(WriteBeamData(1, {{"1", "十", "0"}}, {}, {}), BeamFileWriteError);
    EXPECT_THROW(WriteBeamData(1, {{"1", "1\n2", "0"}}, {}, {}), BeamFileWriteError);
}

// Grid cells hold up to 32 767 characters, lines of a beam file at most 64 KiB: a row the reader
// would refuse is refused when saving, so no saved file fails to open.
TEST(WriteBeamData, WritesOnlyLinesTheReaderTakesBack)
{
    const std::string cell(32767, '7');
    const std::string longest(BeamFileMaxLineBytes - 4, '7'); // "1," + cell + ",0" fills the line exactly
    const std::string written = WriteBeamData(1, {{"1", longest, "0"}}, {}, {});
    const BeamFileReading reading = ReadBeamData(written);
    ASSERT_TRUE(reading.data) << reading.error.reason;
    EXPECT_EQ(reading.data->Forces.at(0).at(1), longest);
    // One more byte is refused. Three full 32 767-character cells make a row of 2 + 98 301 + 2 =
    // 98 305 bytes, past the 64 KiB line limit.
    EXPECT_THROW(WriteBeamData(1, {{"1", longest + "7", "0"}}, {}, {}), BeamFileWriteError);
    EXPECT_THROW(WriteBeamData(1, {}, {}, {{"1", cell, cell, cell}}), BeamFileWriteError);
}

TEST(RowText, QuotesCellsWithBlanksControlsCommasAndQuotes)
{
    // Quotes are added only where needed, and a quote inside is doubled. An empty cell is written
    // as nothing between commas, while signs, exponents and Cyrillic text stay bare.
    EXPECT_EQ(encodeRowText({"1", "2,5", "3000"}), "1,\"2,5\",3000");
    EXPECT_EQ(encodeRowText({"1", "a\"b", ""}), "1,\"a\"\"b\",");
    EXPECT_EQ(encodeRowText({"1", " ", "x\ty"}), "1,\" \",\"x\ty\"");
    EXPECT_EQ(encodeRowText({"1", "-1.5e3", "кН"}), "1,-1.5e3,кН");
}

// The row must have exactly columns cells: fields beyond them are dropped and missing ones are
// filled as empty.
struct RowCase {
    const char* name;
    std::string text;
    std::size_t columns;
    TableRow expected;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowTextReading : public testing::TestWithParam<RowCase> {};

TEST_P(RowTextReading, SplitsTheFields)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(decodeRowText(c.text, c.columns), c.expected);
}

// An empty field between commas reads as a single blank, but a field past the end of the text
// reads as empty. A blank inside unquoted text ends the field.
INSTANTIATE_TEST_SUITE_P(
    Rules, RowTextReading,
    testing::Values(RowCase{"plain", "1,10,2000", 3, {"1", "10", "2000"}},
                    RowCase{"blanks around commas", "  1 , 10 ,2000  ", 3, {"1", "10", "2000"}},
                    RowCase{"quoted with doubled quote", "1,\"2,5\",\"a\"\"b\"", 3, {"1", "2,5", "a\"b"}},
                    RowCase{"a blank ends an unquoted field", "1,2 5", 4, {"1", "2", "5", ""}},
                    RowCase{"empty fields become a blank", "1,,3", 3, {"1", " ", "3"}},
                    RowCase{"comma at the end adds an empty field", "1,2,", 3, {"1", "2", " "}},
                    RowCase{"fields beyond the columns are ignored", "1,2,3,4,5", 3, {"1", "2", "3"}},
                    RowCase{"missing fields stay empty", "7", 4, {"7", "", "", ""}},
                    RowCase{"empty line", "", 3, {"", "", ""}},
                    RowCase{"text right after a closing quote", "\"ab\"cd", 3, {"ab", "cd", ""}}));

// A quote left open gives no row at all, not a partial one.
TEST(RowTextReading, AnUnclosedQuoteIsNoRow) { EXPECT_FALSE(decodeRowText("1,\"2,5", 3).has_value()); }

TEST(ReadBeamData, ReadsBackWhatWasWritten)
{
    const TableRows forces{{"1", "2,5", "1000"}, {"2", "", "2000"}, {"3", "сила \"A\"", "0"}};
    const TableRows loads{{"1", "-1e2", "0", "6000"}};
    const BeamFileReading reading = ReadBeamData(WriteBeamData(7500, forces, {}, loads));
    ASSERT_TRUE(reading.data.has_value()) << reading.error.reason;
    EXPECT_EQ(reading.data->Span, 7500);
    // The empty second cell comes back as a blank. Quoted text with inner quotes comes back
    // unchanged.
    const TableRows forcesBack{{"1", "2,5", "1000"}, {"2", " ", "2000"}, {"3", "сила \"A\"", "0"}};
    EXPECT_EQ(reading.data->Forces, forcesBack);
    EXPECT_TRUE(reading.data->Moments.empty());
    EXPECT_EQ(reading.data->Loads, loads);
}

TEST(ReadBeamData, AcceptsBareLineFeedsBlankLinesBeforeNumbersAndTextAfterThem)
{
    // Count lines skip blank lines before their number and ignore text after it, but row lines are
    // taken whole. So the blank line after the first force row becomes a second row of three empty
    // cells. Bare LF and CR LF may be mixed.
    const BeamFileReading reading = ReadBeamData("6000 mm\n\n  2 forces\n1,10,2000\n\n0\n1\r\n1,5,0,6000");
    ASSERT_TRUE(reading.data.has_value()) << reading.error.reason;
    EXPECT_EQ(reading.data->Span, 6000);
    const TableRows forces{{"1", "10", "2000"}, {"", "", ""}};
    EXPECT_EQ(reading.data->Forces, forces) << "row lines are read whole, empty ones too";
    EXPECT_TRUE(reading.data->Moments.empty());
    const TableRows loads{{"1", "5", "0", "6000"}};
    EXPECT_EQ(reading.data->Loads, loads);
}

// The limits themselves are still read: a table of 5000 rows and a line of exactly 64 KiB.
TEST(ReadBeamData, ReadsAFullTableAndALineOfTheLargestLength)
{
    // Fills the force table to LoadCapacity rows, the 5000 the count message allows, then adds a
    // moment row exactly BeamFileMaxLineBytes long.
    std::string file = "6000\r\n" + std::to_string(LoadCapacity) + "\r\n";
    for (int i = 1; i <= LoadCapacity; ++i)
        file += std::to_string(i) + ",1," + std::to_string(i) + "\r\n";
    const std::string longest = "1,2," + std::string(BeamFileMaxLineBytes - 4, '3');
    file += "1\r\n" + longest + "\r\n0\r\n";
    const BeamFileReading reading = ReadBeamData(file);
    ASSERT_TRUE(reading.data.has_value()) << reading.error.line << ": " << reading.error.reason;
    EXPECT_EQ(reading.data->Forces.size(), static_cast<std::size_t>(LoadCapacity));
    ASSERT_EQ(reading.data->Moments.size(), 1u);
    EXPECT_EQ(reading.data->Moments[0][2].size(), BeamFileMaxLineBytes - 4);
}

struct RejectCase {
    const char* name;
    std::string bytes;
    int line;
    std::string reason;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class RejectedFile : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFile, NamesTheLineAndGivesNothingToApply)
{
    const RejectCase& c = GetParam();
    const BeamFileReading reading = ReadBeamData(c.bytes);
    // A rejected file yields no data, so a caller has nothing partial to apply.
    EXPECT_FALSE(reading.data.has_value());
    EXPECT_EQ(reading.error.line, c.line);
    EXPECT_EQ(reading.error.reason, c.reason);
}

// One byte over the line limit.
const std::string LongLine(BeamFileMaxLineBytes + 1, '1');

// Lines count from 1; when rows run out, the reported line is the one after the last, 5 in the
// fewer-rows case. A span beyond 32 bits gets the same message as text that is not a number. The
// NUL case passes its length, so the string keeps the bytes after the NUL.
INSTANTIATE_TEST_SUITE_P(
    Faults, RejectedFile,
    testing::Values(
        RejectCase{"empty file", "", 1, "нет строки с пролетом балки"},
        RejectCase{"span not a number", "abc\r\n", 1, "пролет балки должен быть целым числом, а не «abc»"},
        RejectCase{"span beyond 32 bits", "99999999999\r\n", 1,
                   "пролет балки должен быть целым числом, а не «99999999999»"},
        RejectCase{"zero span", "0\r\n0\r\n0\r\n0\r\n", 1, "пролет балки должен быть больше нуля, а не 0"},
        RejectCase{"negative span", "-5\r\n", 1, "пролет балки должен быть больше нуля, а не -5"},
        RejectCase{"truncated after the span", "6000\r\n", 2, "нет строки с числом строк таблицы сосредоточенных сил"},
        RejectCase{"count not a number", "6000\r\n0\r\nx1\r\n", 3,
                   "число строк таблицы моментов должно быть целым числом, а не «x1»"},
        RejectCase{"count too large", "6000\r\n0\r\n0\r\n5001\r\n", 4,
                   "число строк таблицы распределенных нагрузок должно быть от 0 до 5000, а не 5001"},
        RejectCase{"negative count", "6000\r\n-1\r\n", 2,
                   "число строк таблицы сосредоточенных сил должно быть от 0 до 5000, а не -1"},
        RejectCase{"fewer rows than the count", "6000\r\n3\r\n1,1,1\r\n2,2,2\r\n", 5,
                   "в таблице сосредоточенных сил должно быть строк: 3, а в файле их 2"},
        RejectCase{"missing last table", "6000\r\n0\r\n0\r\n", 4,
                   "нет строки с числом строк таблицы распределенных нагрузок"},
        RejectCase{"unclosed quote", "6000\r\n1\r\n1,\"10,2000\r\n0\r\n0\r\n", 3, "кавычка не закрыта"},
        RejectCase{"NUL byte", std::string("6000\r\n1\r\n1,1\0,1\r\n0\r\n0\r\n", 22), 3,
                   "файл содержит нулевой байт: это не текстовый файл данных"},
        RejectCase{"line over 64 KiB", "6000\r\n1\r\n" + LongLine + "\r\n0\r\n0\r\n", 3, "строка длиннее 64 КиБ"}));

// Every byte of a CP1251 file reads, 0x98 (no letter in the code page) included, and writes back as it was.
TEST(ReadBeamData, EveryByteReadsAndWritesBack)
{
    std::string cell;
    for (int b = 0x80; b <= 0xFF; ++b)
        cell += static_cast<char>(b);
    // The cell holds every byte from 0x80 to 0xFF. Reading turns them into UTF-8, and writing must
    // turn them back into the same bytes.
    const std::string file = "6000\r\n1\r\n1," + cell + ",0\r\n0\r\n0\r\n";
    const BeamFileReading reading = ReadBeamData(file);
    ASSERT_TRUE(reading.data.has_value()) << reading.error.reason;
    EXPECT_EQ(reading.data->Forces[0][1].substr(0, 4), "\xD0\x82\xD0\x83") << "0x80 0x81 are Ђ Ѓ";
    EXPECT_EQ(WriteBeamData(6000, reading.data->Forces, {}, {}), file);
}

} // namespace
} // namespace ferun
