#pragma once

#include "SteelProfile.h"

#include <cstdint>

namespace ferun {

// What the last selection, profile check or welded-section calculation found; the report prints it.
struct TSectionOutcome {
    double DesignQ = 0; // kN, absolute
    double DesignM = 0; // kN·m, absolute
    TS CurrentSection;
    bool SectionPasses = false;
    double SectionSigma = 0;          // MPa
    double SectionTau = 0;            // MPa
    std::int32_t DeflectionRatio = 0; // the deflection is 1/DeflectionRatio of the span
};

} // namespace ferun
