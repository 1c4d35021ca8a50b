/*
 * Turns the text rows of one load table into a position-sorted list of force, moment or
 * distributed records in the model. ReadLoadTable chooses the list and count by kind and hands
 * them to readInto. readInto reads each row's value, skips zeros, parses and checks the positions
 * against the span, and stages a record. Only a table accepted row by row is sorted and copied
 * into the model, and the table's invalid flag then records the outcome.
 */
#include "LoadTableReading.h"

#include "CellText.h"
#include "ExchangeOrder.h"

#include <initializer_list>
#include <vector>

namespace ferun {
namespace {

// Fills the %d places of a message in order.
std::string formatMessage(std::string_view pattern, std::initializer_list<long long> args)
{
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A %d with no argument left is copied as it stands, surplus arguments are ignored, and a
        // % at the very end is copied too.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && arg != args.end()) {
            out += std::to_string(*arg++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

TableReadFailure inputError(int row)
{
    return {formatMessage("Ошибка ввода: в строке %d - не целое или очень большое число!", {row}), row};
}

std::string_view cell(const TableRow& row, std::size_t column)
{
    // A column past the row's end reads as empty text instead of indexing outside the row.
    return column < row.size() ? std::string_view(row[column]) : std::string_view{};
}

// What one non-zero row parses to, before it is checked against the span.
struct ParsedRow {
    double value = 0.0;
    std::int32_t x = 0;   // position, or start of a stretch
    std::int32_t end = 0; // end of a stretch
};

std::optional<TableReadFailure> parsePositions(LoadKind kind, const TableRow& row, int r, ParsedRow& parsed)
{
    // Column 2 holds the position or the start of a stretch, column 3 holds a stretch's end, and
    // column 1, the value, is read by readInto.
    const auto x = parseIntegerText(cell(row, 2));
    if (!x)
        return inputError(r);
    parsed.x = *x;
    // For forces and moments parsed.end keeps its default 0.
    if (kind == LoadKind::Dist) {
        const auto end = parseIntegerText(cell(row, 3));
        if (!end)
            return inputError(r);
        parsed.end = *end;
    }
    return std::nullopt;
}

std::optional<TableReadFailure> checkPositions(LoadKind kind, const ParsedRow& p, int r, std::int32_t span)
{
    switch (kind) {
    case LoadKind::Force:
        // Forces and moments need 0 <= x <= span, both ends inclusive.
        if (p.x < 0)
            return TableReadFailure{formatMessage("Привязка %d сосредоточенной силы номер %d меньше нуля!", {p.x, r}),
                                    r};
        if (p.x > span)
            return TableReadFailure{
                formatMessage("Привязка %d сосредоточенной силы номер %d выходит за допустимую границу балки L=%d мм",
                              {p.x, r, span}),
                r};
        break;
    case LoadKind::Moment:
        if (p.x < 0)
            return TableReadFailure{
                formatMessage("Привязка %d мм крутящего момента под номером %d меньше нуля!", {p.x, r}), r};
        if (p.x > span)
            return TableReadFailure{
                formatMessage(
                    "Привязка %d мм крутящего момента под номером %d выходит за допустимую границу балки L=%d мм!",
                    {p.x, r, span}),
                r};
        break;
    case LoadKind::Dist:
        // A stretch needs both ends non-negative, a start no greater than its end (equal ends
        // pass), and an end within the span. Together these already keep the start within the
        // span.
        if (p.x < 0 || p.end < 0)
            return TableReadFailure{
                formatMessage("Одна из привязок распределенной силы под номером %d меньше нуля", {r}), r};
        if (p.x > p.end)
            return TableReadFailure{
                formatMessage("Начальная привязка %d мм распределенной силы номер %d больше конечной привязки %d мм!",
                              {p.x, r, p.end}),
                r};
        if (p.end > span)
            return TableReadFailure{
                formatMessage("Конечная привязка %d мм распределенной силы номер %d больше длины балки L=%d мм!",
                              {p.end, r, span}),
                r};
        break;
    }
    return std::nullopt;
}

template <class Record> void store(Record& record, const ParsedRow& p, int r)
{
    record.Value = p.value;
    // Only records with an XStart member take both ends; the others take X. The choice is made at
    // compile time.
    if constexpr (requires { record.XStart; }) {
        record.XStart = p.x;
        record.XEnd = p.end;
    } else {
        record.X = p.x;
    }
    // Past row 65535 this throws RangeCheckError, which leaves ReadLoadTable as an exception
    // rather than as a TableReadFailure.
    record.Number = checkedRowNumber(r);
}

template <class Record> std::int32_t sortKey(const Record& record)
{
    if constexpr (requires { record.XStart; })
        return record.XStart;
    else
        return record.X;
}

template <class Record>
std::optional<TableReadFailure> readInto(LoadKind kind, const TableRows& rows, std::int32_t span,
                                         LoadList<Record>& list, std::int32_t& count, std::string_view decimalSeparator)
{
    // Every row is parsed and checked once into a staging list; only a table that passes whole is
    // written, so a rejected table leaves its list as it was.
    std::vector<Record> staged;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // r is the 1-based table row that the messages and stored numbers use.
        const int r = static_cast<int>(i) + 1;
        const auto value = parseValueCell(cell(rows[i], 1), decimalSeparator);
        if (!value)
            return inputError(r);
        // Zero rows are skipped before their positions are read, so bad position cells in them are
        // never reported.
        if (*value == 0.0)
            continue;
        // Once LoadCapacity non-zero rows are staged, the next non-zero row fails with its own row
        // number and the range-check text.
        if (staged.size() >= static_cast<std::size_t>(LoadCapacity))
            return TableReadFailure{RangeCheckError().what(), r};
        ParsedRow parsed;
        parsed.value = *value;
        if (auto failure = parsePositions(kind, rows[i], r, parsed))
            return failure;
        if (auto failure = checkPositions(kind, parsed, r, span))
            return failure;
        store(staged.emplace_back(), parsed, r);
    }

    // Sorted by position in the order the table's exchange sort has always given equal positions
    // (keys 500, 500, 100 end as the third, second, first row).
    exchangeOrderSort(staged, 0, staged.size(), [](const Record& record) { return sortKey(record); });
    // The lists are 1-based: slots 1..k get the sorted records. The slots after them, up to the
    // table's row count and LoadCapacity, get Value 0, while later slots are left as they were.
    const int k = static_cast<int>(staged.size());
    for (int i = 1; i <= k; ++i)
        list[i] = staged[static_cast<std::size_t>(i - 1)];
    for (int i = k + 1; i <= static_cast<int>(rows.size()) && i <= LoadCapacity; ++i)
        list[i].Value = 0.0;
    count = k;
    return std::nullopt;
}

} // namespace

std::optional<TableReadFailure> ReadLoadTable(LoadKind kind, const TableRows& rows, std::int32_t span, BeamModel& model,
                                              std::string_view decimalSeparator)
{
    // CalcDone is cleared even when the read fails.
    model.Results.CalcDone = false;
    std::optional<TableReadFailure> failure;
    switch (kind) {
    case LoadKind::Force:
        failure = readInto(kind, rows, span, model.FData, model.FCount, decimalSeparator);
        break;
    case LoadKind::Moment:
        failure = readInto(kind, rows, span, model.MData, model.MCount, decimalSeparator);
        break;
    case LoadKind::Dist:
        failure = readInto(kind, rows, span, model.QData, model.QCount, decimalSeparator);
        break;
    }
    // The flag becomes true on failure and false on success.
    model.tableInvalid(kind) = failure.has_value();
    return failure;
}

} // namespace ferun
