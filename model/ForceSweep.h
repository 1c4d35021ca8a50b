#pragma once

#include "BeamModel.h"

#include <vector>

namespace ferun {

// Shear force and bending moment at many sections at once: one sweep along the beam with running
// sums over the position-sorted loads, instead of a scan of every load for every section. The
// values equal those of shearAt / momentAt (InternalForces.h) up to the order in which the terms
// are summed: the two never differ by more than the bound below, so a caller can tell when a
// rounding or a comparison could come out otherwise and ask the single-section function instead.

// Shear at sections in any order; the result is in the same order.
std::vector<double> shearValues(const BeamModel& model, const TBeamResults& results, const std::vector<double>& xs);

// The same at the X of every point of the results' point lists, in their order.
std::vector<double> shearValuesAtPoints(const BeamModel& model, const TBeamResults& results);
std::vector<double> momentValuesAtPoints(const BeamModel& model, const TBeamResults& results);

// Largest possible difference between a swept value and the single-section function's value.
double shearErrorBound(const BeamModel& model, const TBeamResults& results);
double momentErrorBound(const BeamModel& model, const TBeamResults& results);

} // namespace ferun
