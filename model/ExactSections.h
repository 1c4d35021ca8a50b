#pragma once

#include "BeamModel.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ferun {

// shearAt and momentAt (InternalForces.h), bit for bit, for an analysis run that asks them at many
// sections. The single-section functions scan the tables from the start at every call; here
//  - the forces' part of the shear, a running sum in table order, is kept for every prefix, so a
//    section reads it instead of adding the forces again;
//  - each scan stops where the single-section function's scan has nothing left to add;
//  - a section asked twice is answered from memory: many diagram points can share one position.
// The terms that remain are summed in the single-section functions' own order, so the values are
// the same doubles.
class ExactSections {
public:
    ExactSections(const BeamModel& model, const TBeamResults& results);

    double shear(double x);
    double moment(double x);

private:
    double computeShear(double x) const;
    double computeMoment(double x) const;

    const BeamModel& m_model;
    const TBeamResults& m_results;
    // -RA + F1 + ... + Fk for k = 0..FCount, summed as shearAt sums them.
    std::vector<double> m_forceSums;
    // Running maxima of the tables' positions, and the suffix minima of the distributed loads' starts
    // and ends: with them a binary search finds where a scan in table order stops, sorted or not.
    std::vector<std::int32_t> m_forceMaxX, m_momentMaxX, m_loadMinStartAfter, m_loadMinEndAfter;
    std::unordered_map<std::uint64_t, double> m_shears, m_moments; // by the bits of x
};

} // namespace ferun
