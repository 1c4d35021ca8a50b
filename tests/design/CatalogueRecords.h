#pragma once

#include "SteelProfile.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace ferun {

// What a test compares of a profile, with equality and printing for readable failures.
struct ProfileRecord {
    std::string name;
    std::array<float, 11> values{}; // A q Jx Wx ix Sx Jy Wy iy h t
    bool reduced = false;
    bool checkable = true;
    bool operator==(const ProfileRecord&) const = default;
};

inline ProfileRecord recordOf(const TS& p)
{
    return {p.Name, {p.A, p.q, p.Jx, p.Wx, p.ix, p.Sx, p.Jy, p.Wy, p.iy, p.h, p.t}, p.Reduced, p.Checkable};
}

struct CatalogueRecord {
    std::string name;
    std::vector<ProfileRecord> profiles; // from position 1
    bool operator==(const CatalogueRecord&) const = default;
};

inline CatalogueRecord recordOf(const TAllSort& sort)
{
    CatalogueRecord record{sort.Name, {}};
    for (std::size_t i = 1; i < sort.Items.size(); ++i)
        record.profiles.push_back(recordOf(sort.Items[i]));
    return record;
}

inline std::ostream& operator<<(std::ostream& os, const ProfileRecord& p)
{
    os << "{\"" << p.name << "\",";
    for (const float v : p.values)
        os << ' ' << v;
    return os << (p.reduced ? ", reduced" : "") << (p.checkable ? "" : ", not checkable") << '}';
}

inline std::ostream& operator<<(std::ostream& os, const CatalogueRecord& c)
{
    os << "\n\"" << c.name << "\":";
    for (const ProfileRecord& p : c.profiles)
        os << "\n  " << p;
    return os;
}

} // namespace ferun
