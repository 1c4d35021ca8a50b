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
    TableRows forces;
    TableRows moments;
    TableRows loads;
};

// The three fixed beams, in order: "typical" (span 6000, 10 forces, 3 moments, 5 distributed loads),
// "500each" and "capacity" (5000 of each kind, the tables' limit). The two large ones are built the
// same way, so their ratio shows how the program grows with the tables alone.
const std::vector<BenchBeam>& benchBeams();

// The tables with every value cell's "." replaced by `separator`, for readers that take the system's.
TableRows withSeparator(const TableRows& rows, const std::string& separator);

// A fresh model with the beam's span and segments and its three tables read; throws when a table
// is refused, since a benchmark of a half-read beam would measure something else.
std::unique_ptr<BeamModel> readBeam(const BenchBeam& beam);

// The beam read and analysed once, shared by the benchmarks that start from the results: the
// capacity beam's run is too slow to repeat for each of them.
const BeamModel& analysedBeam(const BenchBeam& beam);

} // namespace ferun::bench
