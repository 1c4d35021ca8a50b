#pragma once

#include "BeamModel.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ferun {

// shearAt and momentAt (InternalForces.h), bit for bit, for callers that ask them at many sections.
// The single-section functions scan the tables from the start at every call; here
//  - the forces' part of the shear, a running sum in table order, is kept for every prefix, so a
//    section reads it instead of adding the forces again;
//  - each scan stops where the single-section function's scan has nothing left to add;
//  - a section asked twice is answered from memory: many diagram points can share one position;
//  - sections known to be needed are computed together: one pass over the loads adds each load's
//    term to every section it reaches, instead of one pass over the loads per section.
// Each section still receives its terms in the single-section function's order, computed by the
// same expressions, so the values are the same doubles.
class ExactSections {
public:
    ExactSections(const BeamModel& model, const TBeamResults& results);

    double shear(double x);
    double moment(double x);

    // Computes the values at these sections ahead of the calls that will ask for them.
    void prepareShears(std::vector<double> xs);
    void prepareMoments(std::vector<double> xs);

private:
    // Values at the distinct, ascending sections xs.
    std::vector<double> computeShears(const std::vector<double>& xs) const;
    std::vector<double> computeMoments(const std::vector<double>& xs) const;

    const BeamModel& m_model;
    const TBeamResults& m_results;
    // -RA + F1 + ... + Fk for k = 0..FCount, summed as shearAt sums them.
    std::vector<double> m_forceSums;
    // Running maxima of the forces' and the moments' positions, and of the smaller end of each
    // distributed load; suffix minima of the distributed loads' starts and ends. With them a binary
    // search finds where a scan in table order stops for a section, sorted tables or not.
    std::vector<std::int32_t> m_forceMaxX, m_momentMaxX, m_loadMaxNearEnd, m_loadMinStartAfter, m_loadMinEndAfter;
    std::unordered_map<std::uint64_t, double> m_shears, m_moments; // by the bits of x
};

} // namespace ferun
