/*
 * Tests ReadLoadTable, which turns typed table rows into the model's 1-based load lists. Rejected
 * rows must give the exact message and the table row number. Rows with a zero value are skipped
 * without moving the numbers of the others. Records are ordered by position in the exchange-sort
 * order, and a failed reading keeps the old list and blocks RunExecute until that table reads
 * cleanly. The last test covers the load capacity. Every table here is read for a 6000 mm span,
 * and numbered supplies rows as the editor holds them.
 */
#include "LoadTableReading.h"
#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ferun {
namespace {

// Rows as the user types them: column 0 holds the row number, the rest the given cells.
TableRows numbered(const std::vector<std::vector<std::string>>& cells)
{
    // Row i of cells becomes table row i + 1, with its number in column 0 and the cells from
    // column 1 on: value, then position(s).
    TableRows rows;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        TableRow row{std::to_string(i + 1)};
        row.insert(row.end(), cells[i].begin(), cells[i].end());
        rows.push_back(row);
    }
    return rows;
}

// One rejected table: load kind, typed cells, expected message text and the row number the failure
// must report.
struct RejectCase {
    const char* name;
    LoadKind kind;
    std::vector<std::vector<std::string>> cells;
    std::string message;
    int row;
};

// Lets gtest show a case by its name instead of its bytes in test names and failure output.
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class RejectedRow : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedRow, NamesTheRowWithTheExactMessage)
{
    const RejectCase& c = GetParam();
    auto model = std::make_unique<BeamModel>();
    // Every case reads against a 6000 mm span with "." as the decimal separator.
    const auto failure = ReadLoadTable(c.kind, numbered(c.cells), 6000, *model, ".");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->message, c.message);
    EXPECT_EQ(failure->row, c.row);
}

// The common parse failure on row 2. In each case that uses it, row 1 is valid, so the failure
// must name the second row rather than stop at the first.
const std::string InputError2 = "Ошибка ввода: в строке 2 - не целое или очень большое число!";

// In "moment past the span", row 1 holds an unreadable position with value 0. It is skipped before
// its position is parsed, so the failure falls on row 2.
INSTANTIATE_TEST_SUITE_P(
    Messages, RejectedRow,
    testing::Values(
        RejectCase{"empty value cell", LoadKind::Force, {{"5", "100"}, {"", "200"}}, InputError2, 2},
        RejectCase{"fractional position", LoadKind::Force, {{"5", "100"}, {"5", "200.5"}}, InputError2, 2},
        RejectCase{"missing end cell", LoadKind::Dist, {{"5", "0", "100"}, {"5", "0"}}, InputError2, 2},
        RejectCase{"value with both separators", LoadKind::Moment, {{"1,5", "1"}, {"2,5.1", "1"}}, InputError2, 2},
        RejectCase{"force before the beam",
                   LoadKind::Force,
                   {{"5", "-1"}},
                   "Привязка -1 сосредоточенной силы номер 1 меньше нуля!",
                   1},
        RejectCase{"force past the span",
                   LoadKind::Force,
                   {{"5", "6000"}, {"5", "6001"}},
                   "Привязка 6001 сосредоточенной силы номер 2 выходит за допустимую границу балки L=6000 мм",
                   2},
        RejectCase{"moment before the beam",
                   LoadKind::Moment,
                   {{"3", "-20"}},
                   "Привязка -20 мм крутящего момента под номером 1 меньше нуля!",
                   1},
        RejectCase{"moment past the span",
                   LoadKind::Moment,
                   {{"0", "x"}, {"3", "7000"}},
                   "Привязка 7000 мм крутящего момента под номером 2 выходит за допустимую границу балки L=6000 мм!",
                   2},
        RejectCase{"stretch start before the beam",
                   LoadKind::Dist,
                   {{"2", "-5", "100"}},
                   "Одна из привязок распределенной силы под номером 1 меньше нуля",
                   1},
        RejectCase{"stretch end before the beam",
                   LoadKind::Dist,
                   {{"2", "0", "-5"}},
                   "Одна из привязок распределенной силы под номером 1 меньше нуля",
                   1},
        RejectCase{"stretch start after its end",
                   LoadKind::Dist,
                   {{"1", "0", "10"}, {"1", "0", "10"}, {"1", "0", "10"}, {"2", "3000", "2000"}},
                   "Начальная привязка 3000 мм распределенной силы номер 4 больше конечной привязки 2000 мм!",
                   4},
        // Both faults in one row: the reversed stretch is named first.
        RejectCase{"reversed stretch past the span",
                   LoadKind::Dist,
                   {{"2", "7000", "6500"}},
                   "Начальная привязка 7000 мм распределенной силы номер 1 больше конечной привязки 6500 мм!",
                   1},
        RejectCase{"stretch past the span",
                   LoadKind::Dist,
                   {{"2", "0", "6500"}},
                   "Конечная привязка 6500 мм распределенной силы номер 1 больше длины балки L=6000 мм!",
                   1}));

// Row 2 has value 0, so its text position is never read. The two loads kept carry their typed rows
// 1 and 3 as Number.
TEST(ReadLoadTable, SkipsZeroRowsAndKeepsTheRowNumbers)
{
    auto model = std::make_unique<BeamModel>();
    model->Results.CalcDone = true;
    const auto failure =
        ReadLoadTable(LoadKind::Force, numbered({{"5", "100"}, {"0", "letters"}, {"-7", "6000"}}), 6000, *model, ".");
    ASSERT_FALSE(failure.has_value());
    // Any reading clears CalcDone, since the stored reactions no longer belong to the loads.
    EXPECT_FALSE(model->Results.CalcDone);
    ASSERT_EQ(model->FCount, 2);
    EXPECT_EQ(model->FData[1].Value, 5.0);
    EXPECT_EQ(model->FData[1].Number, 1);
    EXPECT_EQ(model->FData[2].Value, -7.0);
    EXPECT_EQ(model->FData[2].X, 6000);
    EXPECT_EQ(model->FData[2].Number, 3);

    // Three loads, then one load in three rows: the records the table no longer fills lose their values.
    ASSERT_FALSE(
        ReadLoadTable(LoadKind::Force, numbered({{"1", "10"}, {"2", "20"}, {"3", "30"}}), 6000, *model, ".").has_value());
    // The second reading stores one load, and records 2 and 3, filled by the first reading, get
    // value 0 because the new table has three rows.
    ASSERT_FALSE(
        ReadLoadTable(LoadKind::Force, numbered({{"4", "10"}, {"0", ""}, {"0", ""}}), 6000, *model, ".").has_value());
    EXPECT_EQ(model->FCount, 1);
    EXPECT_EQ(model->FData[2].Value, 0.0);
    EXPECT_EQ(model->FData[3].Value, 0.0);
}

// Both supports lie on the beam, for every kind of load.
TEST(ReadLoadTable, AcceptsPositionsOnBothSupports)
{
    struct Case {
        LoadKind kind;
        std::vector<std::vector<std::string>> cells;
    };
    // Positions 0 and 6000 are accepted for each kind, including zero-length stretches on either
    // support and a full-span stretch.
    for (const Case& c : {Case{LoadKind::Force, {{"1", "0"}, {"2", "6000"}}},
                          Case{LoadKind::Moment, {{"1", "0"}, {"2", "6000"}}},
                          Case{LoadKind::Dist, {{"1", "0", "0"}, {"2", "6000", "6000"}, {"3", "0", "6000"}}}}) {
        auto model = std::make_unique<BeamModel>();
        const auto failure = ReadLoadTable(c.kind, numbered(c.cells), 6000, *model, ".");
        EXPECT_FALSE(failure.has_value()) << failure->message;
    }
}

TEST(ReadLoadTable, AllZeroValuesGiveAnEmptyList)
{
    auto model = std::make_unique<BeamModel>();
    // With "," as separator, "0", "0,0" and "-0" all read as zero, so every row is skipped and the
    // position cells are ignored.
    ASSERT_FALSE(
        ReadLoadTable(LoadKind::Dist, numbered({{"0", "a", "b"}, {"0,0", "", ""}, {"-0", "1", "x"}}), 6000, *model, ",")
            .has_value());
    EXPECT_EQ(model->QCount, 0);
}

TEST(ReadLoadTable, SortsEqualPositionsInTheExchangeOrder)
{
    struct Case {
        std::vector<std::string> positions;
        std::vector<int> rowsInOrder;
    };
    // Equal positions are exchanged only when a smaller one comes after them.
    for (const Case& c : {Case{{"500", "500", "100"}, {3, 2, 1}}, Case{{"500", "500"}, {1, 2}},
                          Case{{"100", "500", "500"}, {1, 2, 3}}}) {
        std::vector<std::vector<std::string>> cells;
        for (const std::string& x : c.positions)
            cells.push_back({std::to_string(cells.size() + 1), x});
        auto model = std::make_unique<BeamModel>();
        ASSERT_FALSE(ReadLoadTable(LoadKind::Moment, numbered(cells), 6000, *model, ".").has_value());
        std::vector<int> rows;
        for (int i = 1; i <= model->MCount; ++i)
            rows.push_back(model->MData[i].Number);
        EXPECT_EQ(rows, c.rowsInOrder) << "positions typed: " << testing::PrintToString(c.positions);
    }
}

TEST(ReadLoadTable, SortsStretchesByStartAndAcceptsZeroLength)
{
    auto model = std::make_unique<BeamModel>();
    // The zero-length stretch at 2000 starts first and moves to record 1. Its value "2,5" reads as
    // 2.5 with the "," separator, and the record now second keeps typed row 1 as Number.
    ASSERT_FALSE(
        ReadLoadTable(LoadKind::Dist, numbered({{"4", "3000", "6000"}, {"2,5", "2000", "2000"}}), 6000, *model, ",")
            .has_value());
    ASSERT_EQ(model->QCount, 2);
    EXPECT_EQ(model->QData[1].XStart, 2000);
    EXPECT_EQ(model->QData[1].XEnd, 2000);
    EXPECT_EQ(model->QData[1].Value, 2.5);
    EXPECT_EQ(model->QData[2].Number, 1);
}

// A rejected table keeps its previous loads and blocks the analysis until it reads cleanly.
TEST(ReadLoadTable, AFailedReadingLeavesTheListAndBlocksTheRun)
{
    auto model = std::make_unique<BeamModel>();
    // Five forces, value i at position 100·i, for i from 1 to 5.
    const TableRows five = numbered({{"1", "100"}, {"2", "200"}, {"3", "300"}, {"4", "400"}, {"5", "500"}});
    ASSERT_FALSE(ReadLoadTable(LoadKind::Force, five, 6000, *model, ".").has_value());
    RunExecute(*model);
    ASSERT_TRUE(model->Results.CalcDone);
    const double ra = model->Results.RA;

    const auto failure =
        ReadLoadTable(LoadKind::Force, numbered({{"9", "50"}, {"9", "60"}, {"9", "9000"}}), 6000, *model, ".");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->row, 3);
    EXPECT_EQ(model->FCount, 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(model->FData[i].Value, i);
        EXPECT_EQ(model->FData[i].X, 100 * i);
    }
    EXPECT_FALSE(model->Results.CalcDone);
    // Index 0 is the force table's mark in this test.
    EXPECT_TRUE(model->TableInvalid[0]);

    RunExecute(*model);
    EXPECT_FALSE(model->Results.CalcDone) << "a rejected table must not be analysed";

    // Another table's successful reading does not lift the mark; the failing table's does.
    ASSERT_FALSE(ReadLoadTable(LoadKind::Moment, numbered({{"0", "0"}}), 6000, *model, ".").has_value());
    RunExecute(*model);
    EXPECT_FALSE(model->Results.CalcDone);
    ASSERT_FALSE(ReadLoadTable(LoadKind::Force, five, 6000, *model, ".").has_value());
    RunExecute(*model);
    EXPECT_TRUE(model->Results.CalcDone);
    // Re-reading the same five loads gives the same reaction as the first run.
    EXPECT_EQ(model->Results.RA, ra);
}

TEST(ReadLoadTable, AcceptsFullCapacityAndRejectsTheNextLoad)
{
    auto model = std::make_unique<BeamModel>();
    TableRows rows;
    for (int r = 1; r <= LoadCapacity; ++r)
        rows.push_back({std::to_string(r), "1", std::to_string(r)});
    ASSERT_FALSE(ReadLoadTable(LoadKind::Force, rows, 6000, *model, ".").has_value());
    EXPECT_EQ(model->FCount, LoadCapacity);
    EXPECT_EQ(model->FData[LoadCapacity].Number, LoadCapacity);

    rows.push_back({"5001", "0", "0"}); // a zero row past the capacity is still skipped
    EXPECT_FALSE(ReadLoadTable(LoadKind::Force, rows, 6000, *model, ".").has_value());
    // The load that does not fit is refused before its position is looked at.
    for (const char* position : {"0", "x", "-5", "99999"}) {
        rows.push_back({"5002", "1", position});
        const auto failure = ReadLoadTable(LoadKind::Force, rows, 6000, *model, ".");
        ASSERT_TRUE(failure.has_value());
        // The capacity check comes before positions are parsed, so even an unreadable position
        // gives the same message and row.
        EXPECT_EQ(failure->message, "Range check error") << "position " << position;
        EXPECT_EQ(failure->row, 5002);
        EXPECT_EQ(model->FCount, LoadCapacity);
        rows.pop_back();
    }
}

} // namespace
} // namespace ferun
