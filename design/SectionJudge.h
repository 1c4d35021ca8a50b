#pragma once

#include "BeamModel.h"
#include "BeamPieces.h"
#include "ElasticLine.h"
#include "SectionCheck.h"
#include "SectionOutcome.h"
#include "SteelProfile.h"

#include <optional>

namespace ferun {

inline constexpr double SteelDensity = 7850.0;           // kg/m³
inline constexpr double SelfWeightFactor = 1.05;         // load factor of steel structures' own weight
inline constexpr double GravityKiloNewtons = 9.80665e-3; // kN per kg

// The mass per metre the own weight is taken from: the catalogue's q, or where it gives none (the
// welded section, a profile without q) 7850 kg/m³ times the area.
double massPerMetre(const TS& s);

// Everything one section's check found, with the options of the command.
struct SectionJudgement {
    StressCheck check;     // σ, τ, the ratio that decides (exact or estimate) and the verdict
    double designQ = 0;    // kN, with the own weight when it is added
    double designM = 0;    // kN·m
    double selfWeight = 0; // kN/m, design value; 0 without the option
    double mass = 0;       // kg/m
    std::int32_t estimateRatio = 0;
    ExactDeflection exact; // known when the options asked for it or `withExact` was given
};

// Judges sections against one analysed beam: the specified check, and beside it the exact
// deflection and the own weight. The loads are cut into pieces once, so each further section costs
// one pass over them (none at all when no option is on).
class SectionJudge {
public:
    // `tableForces` holds DesignQ and DesignM of the table loads (ComputeDesignForces).
    SectionJudge(const BeamModel& model, const TSectionOutcome& tableForces, SectionOptions options);

    SectionJudgement judge(const TS& s, bool withExact) const;

    // Stores the judgement of `s` as the current section.
    void store(const TS& s, const SectionJudgement& j, TSectionOutcome& outcome) const;

private:
    ExactDeflection exactDeflection(const TS& s, double selfWeight) const;
    // Cut on first use: the specified check alone never needs the pieces.
    const BeamCuts& cuts() const;

    const BeamModel& m_model;
    double m_tableQ, m_tableM;
    SectionOptions m_options;
    mutable std::optional<BeamCuts> m_cuts;
    // The elastic line of the table loads for E·J = 1: without the own weight every section's line
    // is this one divided by its stiffness.
    mutable std::optional<ElasticLine> m_unitLine;
};

} // namespace ferun
