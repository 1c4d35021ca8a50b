#pragma once

#include "BeamModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferun {

// One table row as the user typed it: column 0 is the row number and is never read.
using TableRow = std::vector<std::string>;
using TableRows = std::vector<TableRow>;

struct TableReadFailure {
    std::string message; // ready to show on the console
    int row = 0;         // the data row of the table, 1-based
};

// Reads the data rows of one load table (row 1 first) into the model's list of that kind:
// zero rows are skipped, positions are checked against the span, the loads are sorted by position.
// Clears CalcDone. A failure leaves that list and its count untouched and marks the table invalid
// until a reading of it succeeds. Bad cell content never throws.
std::optional<TableReadFailure> ReadLoadTable(LoadKind kind, const TableRows& rows, std::int32_t span, BeamModel& model,
                                              std::string_view decimalSeparator);

} // namespace ferun
