/*
 * Judges catalogue or welded sections against one analysed beam. It can optionally add each
 * section's own weight and find its exact deflection from the elastic line. judge starts from the
 * table design forces, or from the largest forces of the loads plus the section's own weight, and
 * runs CheckSectionStresses on them. With the exact option it then replaces the estimated ratio
 * and recomputes the verdict. store copies a judgement into the outcome. The load cuts and the
 * unit elastic line are built on first use and cached in mutable members, so one const judge
 * reuses them for every section of a search.
 */
#include "SectionJudge.h"

#include <cmath>

namespace ferun {

// Uses the catalogue mass when it is positive. Otherwise it is density times area, e.g. A = 100
// cm² gives 7850·100·1e-4 = 78.5 kg/m.
double massPerMetre(const TS& s)
{
    if (s.q > 0)
        return s.q;
    return SteelDensity * static_cast<double>(s.A) * 1e-4; // cm² = 10⁻⁴ m²
}

SectionJudge::SectionJudge(const BeamModel& model, const TSectionOutcome& tableForces, SectionOptions options)
    : m_model(model), m_tableQ(tableForces.DesignQ), m_tableM(tableForces.DesignM), m_options(options)
{
}

const BeamCuts& SectionJudge::cuts() const
{
    if (!m_cuts)
        m_cuts = beamCuts(m_model);
    return *m_cuts;
}

ExactDeflection SectionJudge::exactDeflection(const TS& s, double selfWeight) const
{
    const double gammaF = m_model.Params.GammaF;
    ElasticLine::Point largest;
    // Without the own weight, the unit line of the service loads (design loads divided by γf) is
    // built once. Each section then only divides its largest deflection by the stiffness from Jx.
    if (selfWeight == 0) {
        if (!m_unitLine)
            m_unitLine.emplace(beamPieces(cuts(), 1.0 / gammaF, 0.0), cuts().span, 1.0);
        largest = m_unitLine->largest();
        largest.f /= sectionStiffness(s.Jx);
    } else {
        // The weight's service value is the design value without its own load factor.
        largest = serviceElasticLine(cuts(), gammaF, selfWeight / SelfWeightFactor, s.Jx).largest();
    }
    // The ratio comes from spanRatio on the span and the signed deflection.
    return {true, largest.f, largest.x, spanRatio(cuts().span, largest.f)};
}

SectionJudgement SectionJudge::judge(const TS& s, bool withExact) const
{
    SectionJudgement j;
    TSectionOutcome forces;
    forces.DesignQ = m_tableQ;
    forces.DesignM = m_tableM;
    // With the own weight, the design forces are recomputed from the pieces, so they can differ
    // from one section to the next.
    if (m_options.SelfWeight) {
        j.mass = massPerMetre(s);
        j.selfWeight = SelfWeightFactor * GravityKiloNewtons * j.mass;
        const LargestForces largest = largestForces(beamPieces(cuts(), 1.0, j.selfWeight));
        forces.DesignQ = largest.shear;
        forces.DesignM = largest.moment;
    }
    j.designQ = forces.DesignQ;
    j.designM = forces.DesignM;
    j.check = CheckSectionStresses(m_model, forces, s);
    // Kept before the exact option may overwrite check.n, so the report can show both ratios.
    j.estimateRatio = j.check.n;
    if (m_options.ExactDeflection || withExact)
        j.exact = exactDeflection(s, j.selfWeight);
    if (m_options.ExactDeflection) {
        const TDesignParams& p = m_model.Params;
        // Same strength conditions as CheckSectionStresses; only the deflection ratio now comes
        // from the elastic line.
        j.check.n = j.exact.Ratio;
        j.check.passes = p.Ry * p.GammaC > j.check.sigma && ShearFactor * p.Ry * p.GammaC > j.check.tau &&
                         j.check.n > p.DeflectionLimit;
    }
    return j;
}

void SectionJudge::store(const TS& s, const SectionJudgement& j, TSectionOutcome& outcome) const
{
    outcome.CurrentSection = s;
    outcome.SectionPasses = j.check.passes;
    outcome.SectionSigma = j.check.sigma;
    outcome.SectionTau = j.check.tau;
    outcome.DeflectionRatio = j.check.n;
    outcome.DesignQ = j.designQ;
    outcome.DesignM = j.designM;
    outcome.Options = m_options;
    outcome.SelfWeight = j.selfWeight;
    outcome.SelfWeightMass = j.mass;
    outcome.EstimateRatio = j.estimateRatio;
    // The stored outcome always has a known exact deflection, computed here when judge did not
    // need it.
    outcome.Exact = j.exact.Known ? j.exact : exactDeflection(s, j.selfWeight);
}

} // namespace ferun
