#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ferun {

// One rolled profile of a steel catalogue. Properties are kept as the catalogues give them, in
// 32-bit floats; every computation widens them to double first.
struct TS {
    std::string Name;     // UTF-8
    float A = 0;          // cm², area
    float q = 0;          // kg/m, mass per metre
    float Jx = 0;         // cm⁴, moment of inertia about the bending axis
    float Wx = 0;         // cm³, section modulus about x
    float ix = 0;         // cm, radius of gyration about x
    float Sx = 0;         // cm³, first moment of the half-section about x
    float Jy = 0;         // cm⁴
    float Wy = 0;         // cm³
    float iy = 0;         // cm
    float h = 0;          // mm, section height
    float t = 0;          // mm, web thickness
    bool Reduced = false; // belongs to the reduced assortment
    // False for a profile whose checks would be undefined (a number that could not be read, Wx, Jx,
    // Sx, t or h not positive, a profile missing at the end of a short file): it is listed but never
    // selected or checked.
    bool Checkable = true;
};

// The profiles of one catalogue, numbered from 1 in file order; position 0 stays empty.
using TSort = std::vector<TS>;

struct TAllSort {
    std::string Name; // the catalogue's display name: the first line of its file
    TSort Items{TS{}};
};

// A profile may be chosen when the reduced-only filter is off or the profile is reduced.
inline bool isEligible(const TS& profile, bool reducedOnly) { return !reducedOnly || profile.Reduced; }

} // namespace ferun
