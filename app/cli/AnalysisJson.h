#pragma once

#include "BeamModel.h"
#include "ElasticLine.h"

#include <string>

namespace ferun {

// The loads in model order and the results of the latest run, as the command line prints them: one
// compact JSON object, keys in alphabetical order, numbers that read back exactly. Written straight
// into text, so that the quarter of a million points of a full beam cost a few megabytes, not a
// document tree.
// With an elastic line, also its largest deflection, where it lies, its ratio to the span and the
// deflection at every moment diagram point ("deflection").
std::string analysisJson(const BeamModel& model, const ElasticLine* deflection = nullptr);

} // namespace ferun
