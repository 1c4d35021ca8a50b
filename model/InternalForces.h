#pragma once

#include "BeamModel.h"

namespace ferun {

// Shear force (kN) just right of the section x (mm); at x = Span the right reaction closes it to zero.
// 0 while the results are not valid for the current loads.
double ShearAt(const BeamModel& model, double x);

// Bending moment (kN·m, sagging positive) at x, including a concentrated moment acting at x.
double MomentAt(const BeamModel& model, double x);

// The same, against a set of results that is still being built by the analysis run.
double shearAt(const BeamModel& model, const TBeamResults& results, double x);
double momentAt(const BeamModel& model, const TBeamResults& results, double x);

} // namespace ferun
