// Malformed cell texts, typed or read from a beam file: the row is reported with the input-error
// message and the table keeps the loads it had.

#include "BeamDataFile.h"
#include "Cp1251.h"
#include "LoadTableReading.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace ferun {
namespace {

struct BadText {
    const char* name;
    std::string text;
};

void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

// Not a number in any cell, value or position.
const std::vector<BadText> NotANumber{
    {"nan", "nan"},
    {"NaN", "NaN"},
    {"inf", "inf"},
    {"minus inf", "-inf"},
    {"infinity", "Infinity"},
    {"beyond the double range", "1e309"},
    {"beyond the double range, negative", "-1e309"},
    {"beyond the double range by its digits", "1" + std::string(320, '0')},
    {"hexadecimal float", "0x1p3"},
    {"hexadecimal integer", "0x10"},
    {"Arabic-Indic digits", "١٢٣"},
    {"Persian digits", "۱۲۳"},
    {"full-width digits", "１２３"},
    {"Devanagari digits", "१२३"},
    {"Cyrillic letters", "сто"},
    {"Cyrillic е as the exponent", "1е3"},
    {"Cyrillic О for a zero", "1О"},
    {"Greek letters", "αβγ"},
    {"Greek Ε as the exponent", "1Ε3"},
    {"Unicode minus sign", "−5"},
    {"Arabic decimal separator", "1٫5"},
    {"no-break space inside", "1\u00A0000"},
    {"blank inside", "1 000"},
    {"plus only", "+"},
    {"minus only", "-"},
    {"two signs", "+-5"},
    {"two minus signs", "--5"},
    {"exponent without digits", "5e"},
    {"exponent only", "e5"},
    {"two separators", "1,5,5"},
    {"point and comma", "1.5,5"},
    {"thousands and decimals", "1,000.5"},
    {"separator at both ends", ",5,"},
    {"empty", ""},
    {"blank", " "},
};

// Numbers, but not whole ones: bad where a position is read.
const std::vector<BadText> NotAnInteger{
    {"lone separator", ","},
    {"fraction", "1,5"},
    {"fraction with a point", "1.5"},
    {"exponent", "1e3"},
    {"beyond the 32-bit range", "2147483648"},
    {"below the 32-bit range", "-2147483649"},
    {"tiny", "1e-400"},
};

// Where a bad text can stand: the table and the column.
struct Slot {
    const char* name;
    LoadKind kind;
    int column; // 1 value, 2 position or start, 3 end
};

void PrintTo(const Slot& s, std::ostream* os) { *os << s.name; }

const std::vector<Slot> ValueSlots{
    {"force value", LoadKind::Force, 1}, {"moment value", LoadKind::Moment, 1}, {"load value", LoadKind::Dist, 1}};
const std::vector<Slot> PositionSlots{{"force position", LoadKind::Force, 2},
                                      {"moment position", LoadKind::Moment, 2},
                                      {"load start", LoadKind::Dist, 2},
                                      {"load end", LoadKind::Dist, 3}};

std::vector<Slot> allSlots()
{
    std::vector<Slot> slots = ValueSlots;
    slots.insert(slots.end(), PositionSlots.begin(), PositionSlots.end());
    return slots;
}

// Row 1 well formed, row 2 holding `text` in the slot's column and sound values elsewhere.
TableRows rowsWith(const Slot& slot, const std::string& text)
{
    TableRows rows{{"1", "7,5", "1000"}, {"2", "3", "2000"}};
    if (slot.kind == LoadKind::Dist) {
        rows[0].push_back("4000");
        rows[1].push_back("5000");
    }
    rows[1][static_cast<std::size_t>(slot.column)] = text;
    return rows;
}

// A model whose three tables were read before from other rows, each with a count other than the
// one sound row before the bad one.
std::unique_ptr<BeamModel> modelWithLoads()
{
    auto model = std::make_unique<BeamModel>();
    EXPECT_FALSE(ReadLoadTable(LoadKind::Force, {{"1", "10", "3000"}, {"2", "-4", "500"}}, 6000, *model, ","));
    EXPECT_FALSE(ReadLoadTable(LoadKind::Moment, {{"1", "2,5", "100"}, {"2", "-1", "200"}, {"3", "4", "50"}}, 6000,
                               *model, ","));
    EXPECT_FALSE(ReadLoadTable(LoadKind::Dist, {{"1", "1", "0", "6000"}, {"2", "2", "0", "3000"}}, 6000, *model, ","));
    model->Results.CalcDone = true;
    return model;
}

const std::string InputErrorRow2 = "Ошибка ввода: в строке 2 - не целое или очень большое число!";

// The reading failed on row 2 and changed nothing but the table's validity and CalcDone.
void expectRejectedRow2(const std::optional<TableReadFailure>& failure, const Slot& slot, const BeamModel& before,
                        const BeamModel& after)
{
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message, InputErrorRow2);
    EXPECT_EQ(failure->row, 2);
    BeamModel expected = before;
    expected.Results.CalcDone = false;
    expected.tableInvalid(slot.kind) = true;
    EXPECT_TRUE(after == expected) << "the load lists, counts or results changed";
    EXPECT_EQ(after.FCount, 2);
    EXPECT_EQ(after.MCount, 3);
    EXPECT_EQ(after.QCount, 2);
}

class BadCell : public testing::TestWithParam<std::tuple<BadText, Slot>> {};

TEST_P(BadCell, IsAnInputErrorOfItsRowAndChangesNoList)
{
    const auto& [bad, slot] = GetParam();
    auto model = modelWithLoads();
    const auto before = std::make_unique<BeamModel>(*model);
    const auto failure = ReadLoadTable(slot.kind, rowsWith(slot, bad.text), 6000, *model, ",");
    expectRejectedRow2(failure, slot, *before, *model);
}

// The same cell inside an otherwise well-formed beam file: the file reads, with the cell as its
// text; the table reading then rejects the row.
TEST_P(BadCell, InsideABeamFileTheFileReadsAndTheRowIsRejected)
{
    const auto& [bad, slot] = GetParam();
    TableRows rows = rowsWith(slot, bad.text);
    // A text the code page cannot carry is written as its UTF-8 bytes, as another editor would.
    for (TableRow& row : rows)
        for (std::string& cell : row)
            cell = utf8ToCp1251(cell).value_or(cell);
    TableRows tables[3] = {{{"1", "0", "0"}}, {{"1", "0", "0"}}, {{"1", "0", "0", "0"}}};
    tables[static_cast<int>(slot.kind)] = rows;
    std::string file = "6000\r\n";
    for (const TableRows& table : tables) {
        file += std::to_string(table.size()) + "\r\n";
        for (const TableRow& row : table)
            file += encodeRowText(row) + "\r\n";
    }

    const BeamFileReading reading = ReadBeamData(file);
    ASSERT_TRUE(reading.data.has_value()) << reading.error.reason;
    const TableRows& read = slot.kind == LoadKind::Force    ? reading.data->Forces
                            : slot.kind == LoadKind::Moment ? reading.data->Moments
                                                            : reading.data->Loads;
    ASSERT_EQ(read.size(), 2u);
    if (utf8ToCp1251(bad.text)) {
        const std::string expected = bad.text.empty() ? " " : bad.text; // an empty cell comes back as a blank
        EXPECT_EQ(read[1][static_cast<std::size_t>(slot.column)], expected) << "the file keeps the cell's text";
    }

    auto model = modelWithLoads();
    const auto before = std::make_unique<BeamModel>(*model);
    expectRejectedRow2(ReadLoadTable(slot.kind, read, reading.data->Span, *model, ","), slot, *before, *model);
}

std::string caseName(const testing::TestParamInfo<std::tuple<BadText, Slot>>& info)
{
    std::string name = std::string(std::get<1>(info.param).name) + " " + std::get<0>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(AnyCell, BadCell,
                         testing::Combine(testing::ValuesIn(NotANumber), testing::ValuesIn(allSlots())), caseName);
INSTANTIATE_TEST_SUITE_P(PositionCell, BadCell,
                         testing::Combine(testing::ValuesIn(NotAnInteger), testing::ValuesIn(PositionSlots)), caseName);

// Where a value is read these are numbers: a lone separator and a number too small for a double
// are zero (the row is skipped, its other cells unread), the others are read as they are.
TEST(BadCell, OddButReadableValues)
{
    auto model = std::make_unique<BeamModel>();
    const TableRows rows{{"1", ",", "junk"}, {"2", "1e-400", "junk"}, {"3", "1e3", "100"}, {"4", "-,5", "200"}};
    ASSERT_FALSE(ReadLoadTable(LoadKind::Force, rows, 6000, *model, ","));
    EXPECT_EQ(model->FCount, 2);
    EXPECT_EQ(model->FData[1].Value, 1000.0);
    EXPECT_EQ(model->FData[2].Value, -0.5);
}

} // namespace
} // namespace ferun
