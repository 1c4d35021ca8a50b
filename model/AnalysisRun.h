#pragma once

#include "BeamModel.h"

namespace ferun {

// The analysis: reactions, the shear and moment diagram points and their extremes.
// Does nothing while there are no loads or while a table's last reading failed.
// Results are committed only when the whole run succeeds; a checked-arithmetic fault throws
// and leaves the previous results in place.
void RunExecute(BeamModel& model);

} // namespace ferun
