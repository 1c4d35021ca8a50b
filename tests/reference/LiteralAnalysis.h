#pragma once

#include "BeamModel.h"
#include "LoadTableReading.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The table reading and the analysis run exactly as they were first written: every section scans
// every load, every list is ordered by an exchange sort. They are slow and obviously right, and
// they stay frozen here so that a faster model can be compared against them result for result.
// Nothing in here calls the model's own reading, run or internal forces.
namespace ferun::reference {

// The same contract as ReadLoadTable: the same lists, counts, messages, rows and invalid marks.
std::optional<TableReadFailure> literalReadLoadTable(LoadKind kind, const TableRows& rows, std::int32_t span,
                                                     BeamModel& model, std::string_view decimalSeparator);

// The same contract as RunExecute: the same TBeamResults fields, committed only when the whole run
// succeeds, the same faults thrown.
void literalRunExecute(BeamModel& model);

// The shear and moment at a section, each a full scan of the loads against the given results.
double literalShearAt(const BeamModel& model, const TBeamResults& results, double x);
double literalMomentAt(const BeamModel& model, const TBeamResults& results, double x);

} // namespace ferun::reference
