#pragma once

#include "BeamModel.h"
#include "SectionOutcome.h"

#include <optional>
#include <string>
#include <vector>

namespace ferun {

// Every line of one calculation report, in order, UTF-8: the loads, the design parameters, the
// extremes of the internal forces and the section found by the last selection, check or welded
// calculation. `reportNumber` counts the reports of this session from 1.
std::vector<std::string> reportLines(const BeamModel& model, const TSectionOutcome& o, int reportNumber,
                                     bool reducedOnly, const std::string& decimalSeparator);

// When the estimate of the deflection passes the section but its exact deflection exceeds the
// admissible 1/n (and the exact deflection was not asked to decide): the warning naming both.
std::optional<std::string> deflectionWarning(const BeamModel& model, const TSectionOutcome& o,
                                             const std::string& decimalSeparator);

// What the report file holds: the lines in CP1251, each ended by CR LF. A character that CP1251
// has no counterpart for is written as '?', so a report is always saved.
std::string reportFileBytes(const std::vector<std::string>& lines);

} // namespace ferun
