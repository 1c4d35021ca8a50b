#pragma once

#include "BeamModel.h"
#include "LoadTableReading.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ferun::bench {

// A beam the benchmarks measure, kept as the tables' texts the way a beam file or the window holds
// them. Value cells are written with "." as the decimal separator; withSeparator() adapts them.
struct BenchBeam {
    std::string name;
    std::int32_t span = 0;
    std::int32_t segments = 15; // MApproxSegments
    bool full = false;          // every table at its capacity: runs a fixed few iterations
    // Where the Enter benchmark edits a value and presses Enter: the middle row of a table, or its
    // last but one row where an edit in the middle would undo what makes the beam hard.
    LoadKind enterTable = LoadKind::Force;
    bool enterNearEnd = false;
    TableRows forces;
    TableRows moments;
    TableRows loads;
};

// The three fixed beams, in order: "typical" (span 6000, 10 forces, 3 moments, 5 distributed loads),
// "500each" and "capacity" (5000 of each kind, the tables' limit). The two large ones are built the
// same way, so their ratio shows how the program grows with the tables alone.
const std::vector<BenchBeam>& benchBeams();

// Beams the tables accept that are the hardest for the analysis, each at the tables' capacity (5000
// rows per table, 50 segments):
//  - "one-position": every load at mid-span, the distributed ones of zero length;
//  - "span-end": every load at the right support of a 20 m span, the distributed ones over its last
//    millimetre;
//  - "zero-length": the distributed loads alone, all of zero length at mid-span;
//  - "alternating": forces of ±2 in turn, the shear ±1, crossing zero between every two;
//  - "near-ties": equal forces every 4 mm, symmetric about mid-span, so each moment near the top
//    ties with its mirror image;
//  - "half-kN": forces of ±1 in turn, the shear ±0.5 kN everywhere, where rounding ties;
//  - "balanced": every load beside its opposite, so the moment is zero all along in exact
//    arithmetic and every point ties with the extremes.
const std::vector<BenchBeam>& adversarialBeams();

// The same arrangements with `perTable` rows in each table they fill (an even number); the spans of
// "alternating", "near-ties" and "half-kN" are 4 mm per row.
std::vector<BenchBeam> adversarialBeams(int perTable);

// The tables with every value cell's "." replaced by `separator`, for readers that take the system's.
TableRows withSeparator(const TableRows& rows, const std::string& separator);

// A fresh model with the beam's span and segments and its three tables read; throws when a table
// is refused, since a benchmark of a half-read beam would measure something else.
std::unique_ptr<BeamModel> readBeam(const BenchBeam& beam);

// The beam read and analysed once, shared by the benchmarks that start from the results: the
// capacity beam's run is too slow to repeat for each of them.
const BeamModel& analysedBeam(const BenchBeam& beam);

} // namespace ferun::bench
