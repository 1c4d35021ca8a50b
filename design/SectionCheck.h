#pragma once

#include "BeamModel.h"
#include "ElasticLine.h"
#include "SectionOutcome.h"
#include "SteelProfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ferun {

inline constexpr double ShearFactor = 0.58;           // shear resistance as a share of Ry
inline constexpr double DeflectionFactor = 5.0;       // span over deflection ≈ 5·E·h/(σ·L), load factor aside
inline constexpr double StartingBestArea = 1000000.0; // cm², larger than any catalogue profile

// DesignQ and DesignM: the absolute shear and moment at the position of the larger of the two
// extremes, evaluated anew there. On equal magnitudes the negative extreme's position is used.
void ComputeDesignForces(const BeamModel& model, TSectionOutcome& outcome);

struct StressCheck {
    double sigma = 0;    // MPa, normal stress
    double tau = 0;      // MPa, shear stress
    std::int32_t n = 0;  // the deflection is 1/n of the span
    bool passes = false; // stresses and deflection all within their limits
};

// Checks one profile against the outcome's design forces. The caller guarantees DesignM > 0 and a
// Checkable profile (so sigma, Jx, t and h are positive). A ratio above the 32-bit range is capped
// at 2147483647: such a beam passes every deflection limit. Throws IntegerOverflowError only for a
// ratio that is not a number, which positive parameters cannot produce.
StressCheck CheckSectionStresses(const BeamModel& model, const TSectionOutcome& outcome, const TS& s);

enum class SectionCommandResult {
    Done,          // the outcome holds the section and its check
    NotAnalysed,   // the beam has no valid results; only SectionPasses is cleared
    NoBending,     // the design moment is zero: no section can be sized from it
    NothingPasses, // no eligible profile passes; the section and stresses keep their previous contents
    NoSuchProfile, // no checkable profile of that name; the section and stresses keep their previous contents
};

// Selects the lightest (smallest area) eligible profile that passes; on equal areas the first in
// file order wins.
// With options on, each profile is judged with its own weight and/or by its exact deflection.
SectionCommandResult CalcElement(const BeamModel& model, const TSort& profiles, bool reducedOnly,
                                 TSectionOutcome& outcome, SectionOptions options = {});

// Checks the profile named `name` (exact, case-sensitive; of several with that name the last in
// file order counts), whatever the reduced-only filter. Done whether it passes or not.
SectionCommandResult CheckProfile(const BeamModel& model, const TSort& profiles, const std::string& name,
                                  TSectionOutcome& outcome, SectionOptions options = {});

} // namespace ferun
