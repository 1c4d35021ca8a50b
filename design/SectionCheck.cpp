#include "SectionCheck.h"

#include "InternalForces.h"
#include "Rounding.h"
#include "SectionJudge.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace ferun {
namespace {

constexpr std::int32_t UnboundedRatio = std::numeric_limits<std::int32_t>::max();

// The position of the larger extreme; the negative one wins a tie.
std::int32_t governingPosition(const TExtremum& max, const TExtremum& min)
{
    return std::fabs(max.Value) > std::fabs(min.Value) ? max.X : min.X;
}

// A stiff short beam gives ratios in the billions: beyond 32 bits the deflection is negligible,
// so the ratio is capped rather than treated as a fault.
std::int32_t deflectionRatio(double ratio)
{
    if (ratio >= static_cast<double>(UnboundedRatio))
        return UnboundedRatio;
    return roundHalfEven(ratio);
}

} // namespace

void ComputeDesignForces(const BeamModel& model, TSectionOutcome& outcome)
{
    const TBeamResults& r = model.Results;
    outcome.DesignQ = std::fabs(ShearAt(model, governingPosition(r.QMax, r.QMin)));
    outcome.DesignM = std::fabs(MomentAt(model, governingPosition(r.MMax, r.MMin)));
}

StressCheck CheckSectionStresses(const BeamModel& model, const TSectionOutcome& outcome, const TS& s)
{
    const TDesignParams& p = model.Params;
    const double wx = s.Wx, sx = s.Sx, jx = s.Jx, t = s.t, h = s.h;
    StressCheck check;
    check.sigma = 1000.0 * outcome.DesignM / wx;
    check.tau = 100.0 * outcome.DesignQ * sx / (jx * t);
    check.n = deflectionRatio(p.GammaF * DeflectionFactor * ElasticModulus * h / (p.Span * check.sigma));
    check.passes =
        p.Ry * p.GammaC > check.sigma && ShearFactor * p.Ry * p.GammaC > check.tau && check.n > p.DeflectionLimit;
    return check;
}

// What both section commands do first: forget the verdict, take the design forces, and refuse a
// beam that is not analysed or does not bend (sigma = 0 would leave the deflection undefined).
static std::optional<SectionCommandResult> startSectionCommand(const BeamModel& model, TSectionOutcome& outcome)
{
    outcome.SectionPasses = false;
    if (!model.Results.CalcDone)
        return SectionCommandResult::NotAnalysed;
    ComputeDesignForces(model, outcome);
    if (outcome.DesignM == 0)
        return SectionCommandResult::NoBending;
    return std::nullopt;
}

SectionCommandResult CalcElement(const BeamModel& model, const TSort& profiles, bool reducedOnly,
                                 TSectionOutcome& outcome, SectionOptions options)
{
    if (const auto refused = startSectionCommand(model, outcome))
        return *refused;

    // The exact deflection of the chosen profile is found once, after the search, for the warning.
    const SectionJudge judge(model, outcome, options);
    double bestArea = StartingBestArea;
    const TS* chosen = nullptr;
    SectionJudgement best;
    for (std::size_t j = 1; j < profiles.size(); ++j) {
        const TS& profile = profiles[j];
        if (!profile.Checkable)
            continue;
        const SectionJudgement judgement = judge.judge(profile, false);
        if (judgement.check.passes && isEligible(profile, reducedOnly) && profile.A < bestArea) {
            chosen = &profile;
            bestArea = profile.A;
            best = judgement;
        }
    }
    if (chosen == nullptr)
        return SectionCommandResult::NothingPasses;
    judge.store(*chosen, best, outcome);
    return SectionCommandResult::Done;
}

SectionCommandResult CheckProfile(const BeamModel& model, const TSort& profiles, const std::string& name,
                                  TSectionOutcome& outcome, SectionOptions options)
{
    if (const auto refused = startSectionCommand(model, outcome))
        return *refused;

    const TS* candidate = nullptr;
    for (std::size_t j = 1; j < profiles.size(); ++j)
        if (profiles[j].Name == name)
            candidate = &profiles[j];
    // Reporting the previous section under a name the user did not choose would mislead.
    if (candidate == nullptr || !candidate->Checkable)
        return SectionCommandResult::NoSuchProfile;

    const SectionJudge judge(model, outcome, options);
    judge.store(*candidate, judge.judge(*candidate, true), outcome);
    return SectionCommandResult::Done;
}

} // namespace ferun
