#pragma once

#include "LoadTableReading.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Beams as the user would type them, drawn from a seeded generator or written by hand, aimed at
// the corners where a faster reading or analysis could drift from the literal one: many loads at one
// position, stretches meeting forces, zero-length stretches, loads on the supports, shears that
// round from exactly one half, many sign changes, tiny and huge values, failing tables.
namespace ferun::reference {

// One pass over the tables, in the window's order: forces, moments, stretches. A table left out is
// not read again, so its list stays as the previous reading left it.
struct TableReading {
    std::optional<TableRows> forces;
    std::optional<TableRows> moments;
    std::optional<TableRows> stretches;
};

struct GeneratedBeam {
    std::string name;       // family and number, or what a hand-written case is about
    std::uint32_t seed = 0; // the seed it was drawn from; 0 for a hand-written case
    std::int32_t span = 6000;
    std::int32_t segments = 15;         // MApproxSegments
    std::vector<TableReading> readings; // each followed by an analysis run, as the window does
};

enum class BeamFamily {
    Mixed,       // anything anywhere
    Coincident,  // positions from a handful of anchors: equal keys everywhere
    Alternating, // forces up and down in turn: a sign change of the shear at nearly every force
    HalfShears,  // symmetric loads in halves and tenths: rounded shears from exactly .5
    Magnitudes,  // 0.001 beside 1e4, exponent notation, spans from 1 mm to 100 m
    SingleKind,  // only forces, only moments or only stretches
    Rereading,   // a table read again: failing rows, a shorter list, a blocked and a resumed run
};

inline constexpr BeamFamily AllFamilies[] = {BeamFamily::Mixed,      BeamFamily::Coincident, BeamFamily::Alternating,
                                             BeamFamily::HalfShears, BeamFamily::Magnitudes, BeamFamily::SingleKind,
                                             BeamFamily::Rereading};

const char* familyName(BeamFamily family);

// The beam a seed gives; the same seed gives the same beam on every platform (the generator draws
// integers and reals from std::mt19937 by its own arithmetic, not through the library's distributions).
GeneratedBeam randomBeam(BeamFamily family, std::uint32_t seed);

// How many beams the differential test draws from a family, and the seeds it draws them from.
int familySize(BeamFamily family);
std::uint32_t familySeed(BeamFamily family, int index);

std::vector<GeneratedBeam> handWrittenBeams();

// Everything needed to reproduce a beam: name, seed, span, segments and every table as rows.
std::string describe(const GeneratedBeam& beam);

} // namespace ferun::reference
