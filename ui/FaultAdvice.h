#pragma once

#include "BeamModel.h"

#include <QString>

#include <exception>

namespace ferun {

// The text of the message box for a fault that ended a command: the fault's own text unchanged,
// then one sentence telling the user what to do about it, worked out from the beam in hand.
QString faultMessage(const std::exception& fault, const BeamModel& model, const QString& decimalSeparator);

} // namespace ferun
