#pragma once

#include "BeamModel.h"

#include <QJsonObject>

namespace ferun {

// The loads in model order and the results of the latest run, as the command line prints them.
QJsonObject analysisJson(const BeamModel& model);

} // namespace ferun
