#pragma once

#include "SteelProfile.h"

#include <cstdint>

namespace ferun {

// What the user may add to the specified check; both off unless turned on.
struct SectionOptions {
    bool ExactDeflection = false; // judge the deflection by the elastic line, not by the estimate from σ
    bool SelfWeight = false;      // add the section's own weight as a uniform design load over the span
};

// The largest deflection of the elastic line under the service loads, for the current section.
struct ExactDeflection {
    bool Known = false;
    double F = 0;           // mm, downward positive
    double X = 0;           // mm, where it lies
    std::int32_t Ratio = 0; // the span over |F|, rounded as the deflection ratio is
};

// What the last selection, profile check or welded-section calculation found; the report prints it.
struct TSectionOutcome {
    double DesignQ = 0; // kN, absolute (with the own weight when it is added)
    double DesignM = 0; // kN·m, absolute
    TS CurrentSection;
    bool SectionPasses = false;
    double SectionSigma = 0;          // MPa
    double SectionTau = 0;            // MPa
    std::int32_t DeflectionRatio = 0; // the deflection is 1/DeflectionRatio of the span

    // Beside the specified check: the options the command ran with and what they added.
    SectionOptions Options;
    double SelfWeight = 0;          // kN/m, design value g of the section's own weight (with Options.SelfWeight)
    double SelfWeightMass = 0;      // kg/m, the mass per metre g came from
    std::int32_t EstimateRatio = 0; // the estimate n = γf·5·E·h/(L·σ), whichever ratio decided
    ExactDeflection Exact;
};

} // namespace ferun
