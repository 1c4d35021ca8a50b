#include "RandomBeams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

namespace ferun::reference {
namespace {

// Integers and reals straight from the engine: the library's distributions may differ between
// standard libraries, and a seed printed by a failing run must give the same beam everywhere.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_engine(seed) {}

    // lo..hi inclusive; the slight modulo bias does not matter for test data.
    int between(int lo, int hi)
    {
        const std::uint64_t high = m_engine();
        const std::uint64_t low = m_engine();
        const std::uint64_t range = static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(((high << 32) | low) % range));
    }
    double unit() { return m_engine() / 4294967296.0; }
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }
    template <class T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T> void shuffle(std::vector<T>& items)
    {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(between(0, i))]);
    }

private:
    std::mt19937 m_engine;
};

// A load before it becomes a row: the value as typed, the position or the stretch.
struct Load {
    std::string value;
    std::int32_t x = 0;
    std::int32_t end = 0;
};

using Loads = std::vector<Load>;

std::string fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Spans from 1 mm to 100 m, spread evenly over the orders of magnitude, with the usual 6 m and a
// few spans so short that every position is a support.
std::int32_t drawSpan(Draw& d)
{
    const int r = d.between(0, 99);
    if (r < 8)
        return d.between(1, 20);
    if (r < 20)
        return 6000;
    return std::clamp(static_cast<std::int32_t>(std::exp(d.real(0.0, std::log(100000.0))) + 0.5), 1, 100000);
}

// Empty tables, short ones and long ones: the long ones are where a faster method pays off and
// where the order of many equal keys is hardest to keep.
int loadCount(Draw& d, int most = 200)
{
    const int r = d.between(0, 99);
    if (r < 8)
        return 0;
    if (r < 35)
        return d.between(1, 5);
    if (r < 80)
        return d.between(6, std::min(60, most));
    return d.between(std::min(61, most), most);
}

// Every tenth load sits on a support.
std::int32_t position(Draw& d, std::int32_t span)
{
    const int r = d.between(0, 99);
    if (r < 5)
        return 0;
    if (r < 10)
        return span;
    return d.between(0, span);
}

std::string signedValue(Draw& d)
{
    const bool negative = d.chance(0.3);
    if (d.chance(0.5))
        return std::to_string(negative ? -d.between(1, 50) : d.between(1, 50));
    const double magnitude = d.real(0.001, 100.0);
    return fixed(negative ? -magnitude : magnitude, 3);
}

// The cells of a braced list are drawn left to right, unlike the arguments of a call: a seed gives
// the same beam whatever the compiler. The ends are then put in order.
Load stretch(Load load)
{
    if (load.x > load.end)
        std::swap(load.x, load.end);
    return load;
}

Loads randomPoints(Draw& d, std::int32_t span, int count)
{
    Loads loads;
    for (int i = 0; i < count; ++i)
        loads.push_back({signedValue(d), position(d, span)});
    return loads;
}

Loads randomStretches(Draw& d, std::int32_t span, int count)
{
    Loads loads;
    for (int i = 0; i < count; ++i) {
        const std::int32_t a = position(d, span);
        loads.push_back(stretch({signedValue(d), a, d.chance(0.1) ? a : position(d, span)}));
    }
    return loads;
}

// A position cell as a user might type it: now and then with leading blanks or a plus sign.
std::string positionText(Draw& d, std::int32_t x)
{
    const int r = d.between(0, 99);
    if (r < 3)
        return "  " + std::to_string(x);
    if (r < 5)
        return "+" + std::to_string(x);
    return std::to_string(x);
}

// A row the reading skips: a zero value, whatever the position cells hold.
TableRow zeroRow(Draw& d, std::int32_t span, bool stretches)
{
    static const std::vector<std::string> zeros{"0", "0.000", "-0", " 0", "0e5", "-0.0"};
    static const std::vector<std::string> junk{"", "abc", "-7", "1.5"};
    auto cellText = [&] { return d.chance(0.5) ? d.pick(junk) : std::to_string(d.between(0, span) + span); };
    TableRow row{"", d.pick(zeros), cellText()};
    if (stretches)
        row.push_back(cellText());
    return row;
}

// The table as typed, row numbers in column 0, with zero rows scattered among the loads.
TableRows tableRows(Draw& d, const Loads& loads, std::int32_t span, bool stretches, double zeroShare = 0.05)
{
    TableRows rows;
    for (const Load& load : loads) {
        while (d.chance(zeroShare))
            rows.push_back(zeroRow(d, span, stretches));
        TableRow row{"", load.value, positionText(d, load.x)};
        if (stretches)
            row.push_back(positionText(d, load.end));
        rows.push_back(std::move(row));
    }
    if (d.chance(zeroShare))
        rows.push_back(zeroRow(d, span, stretches));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i][0] = std::to_string(i + 1);
    return rows;
}

TableReading reading(Draw& d, std::int32_t span, const Loads& forces, const Loads& moments, const Loads& stretches)
{
    return {tableRows(d, forces, span, false), tableRows(d, moments, span, false), tableRows(d, stretches, span, true)};
}

GeneratedBeam mixed(Draw& d)
{
    GeneratedBeam beam;
    beam.span = drawSpan(d);
    beam.segments = d.between(10, 50);
    const Loads forces = randomPoints(d, beam.span, loadCount(d));
    const Loads moments = randomPoints(d, beam.span, loadCount(d));
    const Loads stretches = randomStretches(d, beam.span, loadCount(d));
    beam.readings.push_back(reading(d, beam.span, forces, moments, stretches));
    return beam;
}

// A handful of anchors and their neighbours one millimetre away: forces, moments and stretch ends
// pile up on the same positions, stretches end just left of forces, many stretches have no length.
GeneratedBeam coincident(Draw& d)
{
    GeneratedBeam beam;
    beam.span = drawSpan(d);
    beam.segments = d.between(10, 50);
    const std::int32_t L = beam.span;
    std::vector<std::int32_t> anchors{0, L, L / 2, std::max(L - 1, 0), std::min(1, L)};
    for (int k = d.between(1, 4); k > 0; --k) {
        const std::int32_t x = d.between(0, L);
        anchors.push_back(x);
        anchors.push_back(std::max(x - 1, 0));
        anchors.push_back(std::min(x + 1, L));
    }
    auto at = [&] { return d.chance(0.9) ? d.pick(anchors) : d.between(0, L); };
    auto value = [&] { return d.chance(0.7) ? std::to_string(d.between(-9, 9) | 1) : signedValue(d); };
    Loads forces, moments, stretches;
    for (int i = loadCount(d); i > 0; --i)
        forces.push_back({value(), at()});
    for (int i = loadCount(d); i > 0; --i)
        moments.push_back({value(), at()});
    for (int i = loadCount(d); i > 0; --i)
        stretches.push_back(stretch({value(), at(), at()}));
    beam.readings.push_back(reading(d, L, forces, moments, stretches));
    return beam;
}

// Forces up and down in turn, about evenly spaced, so that the shear swings between about +v/2 and
// -v/2 and changes sign at nearly every force; now and then on a span too short to keep them apart.
// The rows are mostly typed in another order than the positions.
GeneratedBeam alternating(Draw& d)
{
    GeneratedBeam beam;
    const int count = d.between(10, 200);
    beam.span = std::max(drawSpan(d), d.chance(0.85) ? 4 * count : 2);
    beam.segments = d.between(10, 50);
    const std::int32_t L = beam.span;
    const double pitch = static_cast<double>(L) / (count + 1);
    std::vector<std::int32_t> xs;
    for (int i = 1; i <= count; ++i) {
        const double jitter = d.real(-pitch / 4, pitch / 4);
        xs.push_back(std::clamp(static_cast<std::int32_t>(i * pitch + jitter), 1, L - 1));
    }
    std::sort(xs.begin(), xs.end());
    const double size = d.chance(0.5) ? d.between(3, 40) : d.real(3.0, 40.0);
    Loads forces;
    for (int i = 0; i < count; ++i)
        forces.push_back({fixed(i % 2 == 0 ? size : -size, 1), xs[static_cast<std::size_t>(i)]});
    if (d.chance(0.7))
        d.shuffle(forces);
    // Short stretches up and down, small enough not to drown the forces' swing.
    Loads stretches;
    for (int i = d.chance(0.4) ? d.between(1, 40) : 0; i > 0; --i) {
        const std::int32_t a = d.between(0, L - 1);
        const std::int32_t length = d.between(0, std::max(1, L / 50));
        const double total = d.real(0.5, size / 2);
        const double perMetre = length > 0 ? total * 1000.0 / length : total;
        stretches.push_back(stretch({fixed((i % 2 == 0 ? 1 : -1) * perMetre, 3), a, std::min(L, a + length)}));
    }
    const Loads moments = randomPoints(d, L, d.chance(0.3) ? d.between(1, 10) : 0);
    beam.readings.push_back(reading(d, L, forces, moments, stretches));
    return beam;
}

// Loads in halves and quarters placed symmetrically, so that every reaction and every shear is a
// sum of exact binary fractions: reactions such as 2.5 kN and shears that the run rounds from
// exactly .5. Clusters of 0.1 kN forces give shears one rounding error away from .5 instead, where
// the order of a sum decides the rounded value.
GeneratedBeam halfShears(Draw& d)
{
    GeneratedBeam beam;
    const bool whole = d.chance(0.6);
    beam.span = whole ? 1000 * d.between(1, 20) : 2 * d.between(1, 50000);
    beam.segments = d.between(10, 50);
    const std::int32_t L = beam.span;
    static const std::vector<std::string> atMid{"1", "3", "5", "7", "5", "2", "0.5", "1.5"};
    static const std::vector<std::string> paired{"0.5", "1.5", "2.5", "0.25", "1", "5", "2", "3", "-0.5", "-2.5"};
    static const std::vector<std::string> perMetre{"0.5", "1", "2.5", "-0.5", "0.25"};
    Loads forces, moments, stretches;
    for (int i = d.between(1, 3); i > 0; --i)
        forces.push_back({d.pick(atMid), L / 2});
    for (int i = d.between(0, 30); i > 0; --i) {
        const std::int32_t x = d.chance(0.5) ? d.between(0, L / 2) : L / 20 * d.between(0, 10);
        const std::string v = d.pick(paired);
        forces.push_back({v, x});
        forces.push_back({v, L - x});
    }
    if (d.chance(0.3)) {
        const std::int32_t x = d.between(0, L / 2);
        for (int i = d.between(2, 30); i > 0; --i) {
            forces.push_back({"0.1", x});
            forces.push_back({"0.1", L - x});
        }
    }
    // Whole metres of load, so that each adds a binary fraction of a kN to the reactions.
    if (whole && d.chance(0.4))
        for (int i = d.between(1, 5); i > 0; --i) {
            const std::int32_t metres = d.between(0, L / 1000);
            stretches.push_back({d.pick(perMetre), (L - 1000 * metres) / 2, (L + 1000 * metres) / 2});
        }
    if (d.chance(0.3))
        for (int i = d.between(1, 5); i > 0; --i) {
            // Opposite moments leave the reactions as they are.
            const std::string v = std::to_string(d.between(1, 9));
            moments.push_back({v, d.between(0, L)});
            moments.push_back({"-" + v, d.between(0, L)});
        }
    d.shuffle(forces);
    beam.readings.push_back(reading(d, L, forces, moments, stretches));
    return beam;
}

// The smallest value the tables show beside the largest, in several notations.
GeneratedBeam magnitudes(Draw& d)
{
    static const std::vector<std::string> values{"0.001",    "-0.001",    "0.002",  "1e4",  "-1e4",  "1E+4",
                                                 "9999.999", "-9999.999", "1.0e-3", "5000", "0.005", "12345.678"};
    static const std::vector<std::string> tiny{"0.001", "-0.001", "0.002", "1e-3"};
    GeneratedBeam beam;
    beam.span = drawSpan(d);
    beam.segments = d.between(10, 50);
    const std::int32_t L = beam.span;
    // Half of the beams carry tiny loads only, now and then with one huge load among them.
    const bool mostlyTiny = d.chance(0.5);
    auto value = [&] { return mostlyTiny && !d.chance(0.02) ? d.pick(tiny) : d.pick(values); };
    Loads forces, moments, stretches;
    for (int i = loadCount(d); i > 0; --i)
        forces.push_back({value(), position(d, L)});
    for (int i = loadCount(d, 60); i > 0; --i)
        moments.push_back({value(), position(d, L)});
    for (int i = loadCount(d); i > 0; --i)
        stretches.push_back(stretch({value(), position(d, L), position(d, L)}));
    beam.readings.push_back(reading(d, L, forces, moments, stretches));
    return beam;
}

GeneratedBeam singleKind(Draw& d)
{
    GeneratedBeam beam = d.chance(0.5) ? mixed(d) : coincident(d);
    TableReading& tables = beam.readings.front();
    const int kept = d.between(0, 2);
    std::optional<TableRows>* all[] = {&tables.forces, &tables.moments, &tables.stretches};
    for (int k = 0; k < 3; ++k) {
        if (k == kept)
            continue;
        // An empty table, or one holding zero rows only.
        TableRows zeros;
        for (int i = d.chance(0.5) ? d.between(1, 5) : 0; i > 0; --i) {
            zeros.push_back(zeroRow(d, beam.span, k == 2));
            zeros.back()[0] = std::to_string(zeros.size());
        }
        *all[k] = zeros;
    }
    if (all[kept]->value().empty())
        *all[kept] = tableRows(d, kept == 2 ? randomStretches(d, beam.span, 1) : randomPoints(d, beam.span, 1),
                               beam.span, kept == 2);
    return beam;
}

// One row the reading rejects, of the kinds the messages name.
TableRow failingRow(Draw& d, LoadKind kind, std::int32_t span)
{
    const bool stretches = kind == LoadKind::Dist;
    std::string value = signedValue(d);
    std::string x = std::to_string(d.between(0, span));
    std::string end = std::to_string(d.between(std::stoi(x), span));
    switch (d.between(0, 5)) {
    case 0:
        value = d.pick(std::vector<std::string>{"abc", "1,5", "", "--1", "1e400", "5 kN"});
        break;
    case 1:
        x = d.pick(std::vector<std::string>{"12.5", "", "x", "99999999999"});
        break;
    case 2:
        x = std::to_string(-d.between(1, 1000));
        break;
    case 3:
        (stretches ? end : x) = std::to_string(span + d.between(1, 100));
        break;
    case 4:
        if (stretches && std::stoi(end) + 1 <= span) {
            x = std::to_string(d.between(std::stoi(end) + 1, span));
            break;
        }
        x = std::to_string(span + 1);
        break;
    default:
        if (stretches)
            return TableRow{"", value, x};
        value = "1e400";
        break;
    }
    TableRow row{"", value, x};
    if (stretches)
        row.push_back(end);
    return row;
}

std::optional<TableRows>& tableOf(TableReading& reading, LoadKind kind)
{
    switch (kind) {
    case LoadKind::Force:
        return reading.forces;
    case LoadKind::Moment:
        return reading.moments;
    case LoadKind::Dist:
        break;
    }
    return reading.stretches;
}

TableRows validTable(Draw& d, LoadKind kind, std::int32_t span, int count)
{
    const bool stretches = kind == LoadKind::Dist;
    return tableRows(d, stretches ? randomStretches(d, span, count) : randomPoints(d, span, count), span, stretches);
}

TableRows withFailingRow(Draw& d, LoadKind kind, std::int32_t span)
{
    TableRows rows = validTable(d, kind, span, d.between(0, 30));
    const auto at = static_cast<std::ptrdiff_t>(d.between(0, static_cast<int>(rows.size())));
    rows.insert(rows.begin() + at, failingRow(d, kind, span));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i][0] = std::to_string(i + 1);
    return rows;
}

// A table read again and again: a failing reading keeps the previous list and blocks the run, a
// good one resumes it, a shorter one leaves the rest of the list behind it.
GeneratedBeam rereading(Draw& d)
{
    GeneratedBeam beam;
    beam.span = drawSpan(d);
    beam.segments = d.between(10, 50);
    const std::int32_t L = beam.span;
    static const std::vector<LoadKind> kinds{LoadKind::Force, LoadKind::Moment, LoadKind::Dist};
    TableReading first{validTable(d, LoadKind::Force, L, loadCount(d, 40)),
                       validTable(d, LoadKind::Moment, L, loadCount(d, 40)),
                       validTable(d, LoadKind::Dist, L, loadCount(d, 40))};
    if (d.chance(0.2)) {
        const LoadKind failing = d.pick(kinds);
        tableOf(first, failing) = withFailingRow(d, failing, L);
    }
    beam.readings.push_back(std::move(first));

    const LoadKind kind = d.pick(kinds);
    TableReading failing;
    tableOf(failing, kind) = withFailingRow(d, kind, L);
    beam.readings.push_back(std::move(failing));
    if (d.chance(0.6)) {
        TableReading again;
        tableOf(again, kind) = validTable(d, kind, L, loadCount(d, 20));
        beam.readings.push_back(std::move(again));
    }
    if (d.chance(0.3)) {
        TableReading cleared;
        tableOf(cleared, d.pick(kinds)) = TableRows{{"1", "0", "0", "0"}};
        beam.readings.push_back(std::move(cleared));
    }
    return beam;
}

// ---- Hand-written beams -------------------------------------------------------------------------

using Points = std::vector<std::pair<std::string, std::int32_t>>;
using Stretches = std::vector<std::tuple<std::string, std::int32_t, std::int32_t>>;

TableRows points(const Points& loads)
{
    TableRows rows;
    for (const auto& [value, x] : loads)
        rows.push_back({std::to_string(rows.size() + 1), value, std::to_string(x)});
    return rows;
}

TableRows stretchRows(const Stretches& loads)
{
    TableRows rows;
    for (const auto& [value, a, b] : loads)
        rows.push_back({std::to_string(rows.size() + 1), value, std::to_string(a), std::to_string(b)});
    return rows;
}

GeneratedBeam hand(std::string name, std::int32_t span, const Points& forces, const Points& moments,
                   const Stretches& stretches, std::int32_t segments = 15)
{
    GeneratedBeam beam;
    beam.name = std::move(name);
    beam.span = span;
    beam.segments = segments;
    beam.readings.push_back({points(forces), points(moments), stretchRows(stretches)});
    return beam;
}

} // namespace

const char* familyName(BeamFamily family)
{
    switch (family) {
    case BeamFamily::Mixed:
        return "Mixed";
    case BeamFamily::Coincident:
        return "Coincident";
    case BeamFamily::Alternating:
        return "Alternating";
    case BeamFamily::HalfShears:
        return "HalfShears";
    case BeamFamily::Magnitudes:
        return "Magnitudes";
    case BeamFamily::SingleKind:
        return "SingleKind";
    case BeamFamily::Rereading:
        return "Rereading";
    }
    return "?";
}

GeneratedBeam randomBeam(BeamFamily family, std::uint32_t seed)
{
    Draw d(seed);
    GeneratedBeam beam;
    switch (family) {
    case BeamFamily::Mixed:
        beam = mixed(d);
        break;
    case BeamFamily::Coincident:
        beam = coincident(d);
        break;
    case BeamFamily::Alternating:
        beam = alternating(d);
        break;
    case BeamFamily::HalfShears:
        beam = halfShears(d);
        break;
    case BeamFamily::Magnitudes:
        beam = magnitudes(d);
        break;
    case BeamFamily::SingleKind:
        beam = singleKind(d);
        break;
    case BeamFamily::Rereading:
        beam = rereading(d);
        break;
    }
    beam.name = familyName(family);
    beam.seed = seed;
    return beam;
}

int familySize(BeamFamily family)
{
    switch (family) {
    case BeamFamily::Mixed:
        return 120;
    case BeamFamily::Coincident:
        return 100;
    case BeamFamily::Alternating:
        return 60;
    case BeamFamily::HalfShears:
        return 80;
    case BeamFamily::Magnitudes:
        return 60;
    case BeamFamily::SingleKind:
        return 40;
    case BeamFamily::Rereading:
        return 60;
    }
    return 0;
}

std::uint32_t familySeed(BeamFamily family, int index)
{
    return 1'000'003u * (static_cast<std::uint32_t>(family) + 1) + static_cast<std::uint32_t>(index);
}

std::vector<GeneratedBeam> handWrittenBeams()
{
    std::vector<GeneratedBeam> beams{
        hand("five kN at mid-span: reactions of 2.5 kN", 6000, {{"5", 3000}}, {}, {}),
        hand("three kN at mid-span of an odd span", 6001, {{"3", 3000}}, {}, {}),
        hand("forces of one position typed in falling order", 6000,
             {{"1", 500}, {"2", 500}, {"3", 100}, {"4", 500}, {"5", 100}, {"6", 0}, {"7", 6000}}, {}, {}),
        hand("force and moment at the same position", 6000, {{"10", 2000}, {"-4", 2000}}, {{"7", 2000}, {"-7", 2000}},
             {}),
        hand("stretch ending where a force sits", 6000, {{"10", 3000}}, {}, {{"4", 1000, 3000}, {"2", 3000, 5000}}),
        hand("stretch ending one millimetre left of a force", 6000, {{"10", 3000}}, {}, {{"4", 1000, 2999}}),
        hand("zero-length stretches at a force and on both supports", 6000, {{"10", 3000}}, {},
             {{"4", 3000, 3000}, {"5", 0, 0}, {"6", 6000, 6000}, {"-3", 2999, 2999}}),
        hand("loads on the supports only", 6000, {{"10", 0}, {"20", 6000}}, {{"5", 0}, {"-5", 6000}}, {}),
        hand("one-millimetre span", 1, {{"1", 0}, {"2", 1}, {"3", 1}}, {{"1", 1}}, {{"4", 0, 1}, {"1", 1, 1}}),
        hand("full-length load over 100 m", 100000, {}, {}, {{"10", 0, 100000}}, 50),
        hand("stretches sharing their ends", 6000, {}, {},
             {{"1", 0, 2000},
              {"2", 2000, 4000},
              {"3", 1000, 3000},
              {"4", 2000, 2000},
              {"-5", 0, 6000},
              {"6", 4000, 6000}}),
        hand("moments only", 6000, {}, {{"10", 1500}, {"-3", 4500}, {"2", 1500}}, {}),
        hand("shear crossing zero inside a stretch", 7000, {{"3", 1000}}, {}, {{"11", 500, 6500}}),
        hand("tenths summing to a half", 6000, std::vector(25, Points::value_type{"0.1", 1000}), {}, {}),
        hand("a shear beyond the integer range", 1, {}, {{"1e9", 1}, {"1e9", 1}, {"1e9", 1}}, {}),
        hand("no segments for the moment diagram", 6000, {{"5", 3000}}, {}, {{"2", 0, 6000}}, 0),
        hand("one segment per stretch", 6000, {{"5", 3000}}, {}, {{"2", 0, 6000}, {"3", 1000, 1001}}, 1),
        hand("all rows zero", 6000, {{"0", 3000}, {"0", 99999}}, {{"0", -1}}, {{"0", 5, 1}}),
        hand("zero span", 0, {{"5", 0}}, {}, {}),
        // A zero-length stretch adds nothing, however large its value; running sums over it would
        // overflow (8.1e304 times its position) and must not decide anything.
        hand("a zero-length stretch of 8.1e304 kN/m", 60800, {{"21", 1500}, {"12", 3000}, {"-8", 4500}}, {},
             {{"5", 0, 6}, {"81e303", 6000, 6000}}),
    };

    Points everyMillimetre;
    for (int x = 1; x < 200; ++x)
        everyMillimetre.emplace_back(x % 2 == 0 ? "-1" : "1", x);
    beams.push_back(hand("forces up and down at every millimetre", 200, everyMillimetre, {}, {}));

    Points tiny;
    for (int x = 0; x <= 100000; x += 500)
        tiny.emplace_back("0.001", x);
    beams.push_back(hand("0.001 kN every half metre of a 100 m span", 100000, tiny, {}, {{"0.001", 0, 100000}}));

    // Rows with two faults at once: which message comes first is part of the reading.
    beams.push_back(hand("a stretch typed backwards past the span", 6000, {}, {}, {{"3", 7000, 6500}}));
    beams.push_back(hand("a stretch starting before the beam and ending past it", 6000, {}, {}, {{"3", -10, 6500}}));
    GeneratedBeam overfull = hand("a full table and one more load at an unreadable position", 6000,
                                  Points(LoadCapacity, Points::value_type{"1", 3000}), {}, {});
    overfull.readings.front().forces->push_back({std::to_string(LoadCapacity + 1), "1", "x"});
    beams.push_back(std::move(overfull));

    GeneratedBeam blocked = hand("a failing table after a good one", 6000, {{"5", 3000}}, {{"1", 2000}}, {});
    blocked.readings.push_back({points({{"5", 3000}, {"5", 7000}}), std::nullopt, std::nullopt});
    blocked.readings.push_back({points({{"7", 1000}}), std::nullopt, std::nullopt});
    beams.push_back(std::move(blocked));
    return beams;
}

std::string describe(const GeneratedBeam& beam)
{
    std::ostringstream out;
    out << "beam \"" << beam.name << "\"";
    if (beam.seed != 0)
        out << " seed " << beam.seed;
    out << ", span " << beam.span << " mm, " << beam.segments << " segments\n";
    const char* names[] = {"forces", "moments", "stretches"};
    for (std::size_t r = 0; r < beam.readings.size(); ++r) {
        const TableReading& reading = beam.readings[r];
        const std::optional<TableRows>* tables[] = {&reading.forces, &reading.moments, &reading.stretches};
        out << "reading " << r + 1 << ":\n";
        for (int k = 0; k < 3; ++k) {
            if (!tables[k]->has_value())
                continue;
            out << "  " << names[k] << " (" << (*tables[k])->size() << " rows)\n";
            for (const TableRow& row : **tables[k]) {
                out << "   ";
                for (const std::string& cell : row)
                    out << " [" << cell << "]";
                out << '\n';
            }
        }
    }
    return out.str();
}

} // namespace ferun::reference
