#pragma once

#include "BeamModel.h"

#include <vector>

namespace ferun {

// The beam cut at every section where a load acts, begins or ends. Between two neighbouring cuts
// nothing changes, so the shear is a straight line and the moment a parabola: maxima, the elastic
// line and its extremes all follow in closed form, piece by piece, in O(n log n) for n loads.
//
// Units inside: N, mm, N·mm and N/mm (a load of q kN/m is q N/mm).

// What acts at one cut: the sum of the forces there, of the concentrated moments, and the change
// of the distributed intensity (loads that begin there minus loads that end there).
struct BeamCut {
    double x = 0;      // mm
    double force = 0;  // N, downward
    double moment = 0; // N·mm, clockwise
    double load = 0;   // N/mm, downward
};

// The loads of the analysed beam as cuts in ascending order, always with one at 0 and one at the
// span, and the left reaction of the table loads. Built once per beam; empty (no cuts) while the
// results do not belong to the loads.
struct BeamCuts {
    std::vector<BeamCut> cuts;
    double span = 0;         // mm
    double leftReaction = 0; // N, upward
};
BeamCuts beamCuts(const BeamModel& model);

// One piece of the beam: from x to x + length, with the moment, shear and intensity just right of x.
struct BeamPiece {
    double x = 0;      // mm
    double length = 0; // mm
    double M = 0;      // N·mm, sagging positive
    double V = 0;      // N, dM/dx
    double q = 0;      // N/mm, downward, constant over the piece
};

// The pieces of the table loads times `scale`, plus a uniform load `uniform` (kN/m, downward) over
// the whole span; the last piece is the zero-length one at the span.
std::vector<BeamPiece> beamPieces(const BeamCuts& cuts, double scale, double uniform);

// The largest |Q| and |M| along the beam, taken at the cuts (both sides) and at the vertex of each
// parabolic piece, in kN and kN·m.
struct LargestForces {
    double shear = 0;
    double moment = 0;
};
LargestForces largestForces(const std::vector<BeamPiece>& pieces);

} // namespace ferun
