#include "BenchBeams.h"

#include "AnalysisRun.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

namespace ferun::bench {
namespace {

// minstd_rand is defined bit for bit by the standard, so every build makes the same tables; the
// standard distributions are not, hence the plain remainders below.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    std::int32_t below(std::int32_t n) { return static_cast<std::int32_t>(m_engine() % static_cast<std::uint32_t>(n)); }

private:
    std::minstd_rand m_engine;
};

// A value cell as typed: two decimals, never zero (a zero row is skipped, not read), a third of them
// negative when both signs are asked for.
std::string valueText(Dice& dice, std::int32_t maxHundredths, bool bothSigns)
{
    const std::int32_t hundredths = 1 + dice.below(maxHundredths);
    const bool negative = bothSigns && dice.below(3) == 0;
    std::string text = negative ? "-" : "";
    text += std::to_string(hundredths / 100);
    text += '.';
    text += std::to_string(100 + hundredths % 100).substr(1); // always two digits
    return text;
}

// How the positions of a table are chosen.
struct Layout {
    bool edgeCases = false; // loads at both supports, runs of equal positions, both signs
};

// Concentrated loads (forces or moments): positions spread over the span; with edge cases, every
// 97th row stands at the left support and the next at the right one, and every tenth repeats the
// position of the row before it.
TableRows pointLoads(int count, std::int32_t span, std::uint32_t seed, std::int32_t maxHundredths, Layout layout)
{
    Dice dice(seed);
    TableRows rows;
    std::int32_t previous = span / 2;
    for (int i = 1; i <= count; ++i) {
        std::int32_t x = dice.below(span + 1);
        if (layout.edgeCases && i % 97 == 0)
            x = 0;
        else if (layout.edgeCases && i % 97 == 1)
            x = span;
        else if (layout.edgeCases && i % 10 == 5)
            x = previous;
        previous = x;
        rows.push_back({std::to_string(i), valueText(dice, maxHundredths, layout.edgeCases), std::to_string(x)});
    }
    return rows;
}

// Distributed loads over stretches of up to a fifth of the span, so many of them overlap; with edge
// cases, every 89th covers the whole span, the next two start or end at a support, and every tenth
// repeats the stretch of the row before it.
TableRows distributedLoads(int count, std::int32_t span, std::uint32_t seed, Layout layout)
{
    Dice dice(seed);
    TableRows rows;
    std::int32_t start = 0, end = span;
    for (int i = 1; i <= count; ++i) {
        const std::int32_t a = dice.below(span + 1);
        const std::int32_t b = std::min(span, a + dice.below(span / 5 + 1));
        if (layout.edgeCases && i % 89 == 0) {
            start = 0;
            end = span;
        } else if (layout.edgeCases && i % 89 == 1) {
            start = 0;
            end = b;
        } else if (layout.edgeCases && i % 89 == 2) {
            start = a;
            end = span;
        } else if (!(layout.edgeCases && i % 10 == 5)) {
            start = a;
            end = b;
        }
        rows.push_back(
            {std::to_string(i), valueText(dice, 2000, layout.edgeCases), std::to_string(start), std::to_string(end)});
    }
    return rows;
}

BenchBeam makeBeam(std::string name, std::int32_t span, std::int32_t segments, int forces, int moments, int loads,
                   Layout layout)
{
    BenchBeam beam;
    beam.name = std::move(name);
    beam.span = span;
    beam.segments = segments;
    beam.forces = pointLoads(forces, span, 11, 5000, layout);
    beam.moments = pointLoads(moments, span, 23, 3000, layout);
    beam.loads = distributedLoads(loads, span, 37, layout);
    beam.full = forces == LoadCapacity && moments == LoadCapacity && loads == LoadCapacity;
    return beam;
}

TableRow pointRow(int i, const std::string& value, std::int32_t x)
{
    return {std::to_string(i), value, std::to_string(x)};
}

TableRow stretchRow(int i, const std::string& value, std::int32_t start, std::int32_t end)
{
    return {std::to_string(i), value, std::to_string(start), std::to_string(end)};
}

BenchBeam adversarial(std::string name, std::int32_t span)
{
    BenchBeam beam;
    beam.name = std::move(name);
    beam.span = span;
    beam.segments = 50;
    beam.full = true;
    return beam;
}

} // namespace

std::vector<BenchBeam> adversarialBeams(int N)
{
    std::vector<BenchBeam> all;
    BenchBeam one = adversarial("one-position", 6000);
    for (int i = 1; i <= N; ++i) {
        one.forces.push_back(pointRow(i, i % 2 ? "1.25" : "-0.75", 3000));
        one.moments.push_back(pointRow(i, "0.50", 3000));
        one.loads.push_back(stretchRow(i, "2.00", 3000, 3000));
    }
    all.push_back(std::move(one));

    BenchBeam end = adversarial("span-end", 20000);
    for (int i = 1; i <= N; ++i) {
        end.forces.push_back(pointRow(i, "1.00", 20000));
        end.moments.push_back(pointRow(i, "1.00", 20000));
        end.loads.push_back(stretchRow(i, "1.00", 19999, 20000));
    }
    all.push_back(std::move(end));

    BenchBeam stacked = adversarial("zero-length", 6000);
    for (int i = 1; i <= N; ++i)
        stacked.loads.push_back(stretchRow(i, "1.00", 3000, 3000));
    stacked.enterTable = LoadKind::Dist;
    all.push_back(std::move(stacked));

    BenchBeam alternating = adversarial("alternating", 4 * N);
    for (int i = 1; i <= N; ++i)
        alternating.forces.push_back(pointRow(i, i % 2 ? "2.00" : "-2.00", 4 * i - 2));
    all.push_back(std::move(alternating));

    BenchBeam ties = adversarial("near-ties", 4 * N);
    for (int i = 1; i <= N; ++i)
        ties.forces.push_back(pointRow(i, "1.00", 4 * i - 2));
    ties.enterNearEnd = true;
    all.push_back(std::move(ties));

    // Pairs of +1 and -1 four millimetres apart, eight apart from pair to pair, over a span of
    // 8 mm per pair: the left reaction is (N / 2) · 4 / span = 0.5, so the shear is +0.5 and
    // -0.5 in turn.
    BenchBeam half = adversarial("half-kN", 4 * N);
    for (int i = 1; i <= N; ++i) {
        const std::int32_t pair = (i - 1) / 2;
        half.forces.push_back(pointRow(i, i % 2 ? "1.00" : "-1.00", 2 + 8 * pair + (i % 2 ? 0 : 4)));
    }
    half.enterNearEnd = true; // the shears after the edited force stay off the half
    all.push_back(std::move(half));

    // Every load has its opposite at the same place: reactions, shear and moment are zero all along
    // in exact arithmetic, so every moment point ties with the extremes so far.
    BenchBeam balanced = adversarial("balanced", 20000);
    for (int i = 1; i <= N; ++i) {
        const std::int32_t pair = (i - 1) / 2;
        const bool up = i % 2 == 0;
        balanced.forces.push_back(pointRow(i, up ? "-3.00" : "3.00", 2 + 4 * pair));
        balanced.moments.push_back(pointRow(i, up ? "-0.70" : "0.70", 1 + 4 * pair));
        balanced.loads.push_back(stretchRow(i, up ? "-1.50" : "1.50", 2 * pair, std::min(20000, 2 * pair + 9000)));
    }
    // A moment only shifts the moment after it: the diagram stays level there.
    balanced.enterTable = LoadKind::Moment;
    balanced.enterNearEnd = true;
    all.push_back(std::move(balanced));
    return all;
}

const std::vector<BenchBeam>& adversarialBeams()
{
    static const std::vector<BenchBeam> beams = adversarialBeams(LoadCapacity);
    return beams;
}

const std::vector<BenchBeam>& benchBeams()
{
    // The typical beam keeps the window's start value of 15 segments; the large ones use the most
    // the window allows, 50, which gives the moment diagram the most points.
    static const std::vector<BenchBeam> beams = {
        makeBeam("typical", 6000, 15, 10, 3, 5, Layout{false}),
        makeBeam("500each", 12000, 50, 500, 500, 500, Layout{true}),
        makeBeam("capacity", 12000, 50, LoadCapacity, LoadCapacity, LoadCapacity, Layout{true}),
    };
    return beams;
}

TableRows withSeparator(const TableRows& rows, const std::string& separator)
{
    TableRows out = rows;
    for (TableRow& row : out) {
        std::string& value = row[1];
        if (const auto dot = value.find('.'); dot != std::string::npos)
            value.replace(dot, 1, separator);
    }
    return out;
}

std::unique_ptr<BeamModel> readBeam(const BenchBeam& beam)
{
    auto model = std::make_unique<BeamModel>();
    model->Params.Span = beam.span;
    model->View.MApproxSegments = beam.segments;
    const std::pair<LoadKind, const TableRows*> tables[] = {
        {LoadKind::Force, &beam.forces}, {LoadKind::Moment, &beam.moments}, {LoadKind::Dist, &beam.loads}};
    for (const auto& [kind, rows] : tables)
        if (const auto failure = ReadLoadTable(kind, *rows, beam.span, *model, "."))
            throw std::runtime_error(beam.name + ": row " + std::to_string(failure->row) + ": " + failure->message);
    return model;
}

const BeamModel& analysedBeam(const BenchBeam& beam)
{
    static std::map<std::string, std::unique_ptr<BeamModel>> analysed;
    auto& model = analysed[beam.name];
    if (!model) {
        auto fresh = readBeam(beam);
        RunExecute(*fresh);
        if (!fresh->Results.CalcDone)
            throw std::runtime_error(beam.name + ": the analysis did not run");
        model = std::move(fresh);
    }
    return *model;
}

} // namespace ferun::bench
