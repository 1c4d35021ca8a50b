#include "AnalysisRun.h"
#include "InternalForces.h"

#include "Beams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace ferun {
namespace {

using testing_beams::analysedBeam;
using testing_beams::Loads;

constexpr double Tol = 1e-9;

struct Extreme {
    int x;
    double value;
};

struct RunCase {
    const char* name;
    Loads loads;
    double ra, rb;
    std::vector<std::pair<int, int>> qPoints;
    std::vector<std::pair<int, bool>> mPoints;
    Extreme qMax, qMin, mMax, mMin;
    int segments = 15;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// The moment points of one load of 10 kN/m over the whole 6000 mm span: its ends, the 14 points
// that divide it, the zero crossing of the shear at 3000 and the point left of the right support.
std::vector<std::pair<int, bool>> fullLengthLoadMomentPoints()
{
    std::vector<std::pair<int, bool>> points{{0, true}, {0, true}};
    for (int x = 400; x <= 5600; x += 400) {
        if (x == 3200)
            points.emplace_back(3000, true);
        points.emplace_back(x, false);
    }
    points.emplace_back(5999, true);
    points.emplace_back(6000, true);
    return points;
}

class WorkedRun : public testing::TestWithParam<RunCase> {};

TEST_P(WorkedRun, GivesTheReactionsPointsAndExtremes)
{
    const RunCase& c = GetParam();
    const auto beam = analysedBeam(c.loads, 6000, c.segments);
    const TBeamResults& r = beam->Results;
    ASSERT_TRUE(r.CalcDone);
    EXPECT_TRUE(r.QDiagramReady);
    EXPECT_TRUE(r.MDiagramReady);
    EXPECT_NEAR(r.RA, c.ra, Tol);
    EXPECT_NEAR(r.RB, c.rb, Tol);

    std::vector<std::pair<int, int>> q;
    for (int i = 0; i < r.QPointCount; ++i)
        q.emplace_back(r.QPoints[i].X, r.QPoints[i].Q);
    EXPECT_EQ(q, c.qPoints);
    std::vector<std::pair<int, bool>> m;
    for (int i = 0; i < r.MPointCount; ++i)
        m.emplace_back(r.MPoints[i].X, r.MPoints[i].Node);
    EXPECT_EQ(m, c.mPoints);

    const std::pair<const TExtremum*, Extreme> extremes[] = {
        {&r.QMax, c.qMax}, {&r.QMin, c.qMin}, {&r.MMax, c.mMax}, {&r.MMin, c.mMin}};
    for (const auto& [actual, expected] : extremes) {
        EXPECT_EQ(actual->X, expected.x);
        EXPECT_NEAR(actual->Value, expected.value, Tol);
    }
}

// One case per block, so the cases read as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Span6000, WorkedRun,
    testing::Values(
        RunCase{"force at midspan",
                {.forces = {{"10", 3000}}},
                5, 5,
                {{0, 5}, {2999, 5}, {3000, -5}, {5999, -5}},
                {{0, true}, {3000, true}, {5999, true}},
                {0, 5.0}, {3000, -5.0}, {3000, 15.0}, {0, 0.0}},
        RunCase{"upward force at midspan",
                {.forces = {{"-10", 3000}}},
                -5, -5,
                {{0, -5}, {2999, -5}, {3000, 5}, {5999, 5}},
                {{0, true}, {3000, true}, {5999, true}},
                {3000, 5.0}, {0, -5.0}, {0, 0.0}, {3000, -15.0}},
        RunCase{"full-length load",
                {.stretches = {{"10", 0, 6000}}},
                30, 30,
                {{0, 30}, {0, 30}, {5999, -30}, {6000, 0}},
                fullLengthLoadMomentPoints(),
                {0, 30.0}, {5999, -29.99}, {3000, 45.0}, {0, 0.0}},
        RunCase{"upward full-length load",
                {.stretches = {{"-10", 0, 6000}}},
                -30, -30,
                {{0, -30}, {0, -30}, {5999, 30}, {6000, 0}},
                fullLengthLoadMomentPoints(),
                {5999, 29.99}, {0, -30.0}, {0, 0.0}, {3000, -45.0}},
        // Rounded point values are compared with the exact value kept so far: with a shear of 4.6 kN
        // the later of two equal points wins, because 5 > 4.6.
        RunCase{"force with a fractional shear",
                {.forces = {{"9.2", 3000}}},
                4.6, 4.6,
                {{0, 5}, {2999, 5}, {3000, -5}, {5999, -5}},
                {{0, true}, {3000, true}, {5999, true}},
                {2999, 4.6}, {5999, -4.6}, {3000, 13.8}, {0, 0.0}},
        RunCase{"concentrated moment",
                {.moments = {{"12", 2000}}},
                -2, 2,
                {{0, -2}, {5999, -2}},
                {{0, true}, {1999, true}, {2000, true}, {5999, true}},
                {0, 0.0}, {0, -2.0}, {2000, 8.0}, {1999, -3.998}},
        RunCase{"force over the left support",
                {.forces = {{"10", 0}}},
                10, 0,
                {{0, 0}, {5999, 0}},
                {{0, true}, {5999, true}},
                {0, 0.0}, {0, 0.0}, {0, 0.0}, {0, 0.0}},
        RunCase{"force over the right support",
                {.forces = {{"10", 6000}}},
                0, 10,
                {{0, 0}, {5999, 0}},
                {{0, true}, {5999, true}},
                {0, 0.0}, {0, 0.0}, {0, 0.0}, {0, 0.0}},
        // The point left of the right support is sampled 0.1 mm before it: -2999.9 kN rounds to -3000.
        RunCase{"heavy full-length load",
                {.stretches = {{"1000", 0, 6000}}},
                3000, 3000,
                {{0, 3000}, {0, 3000}, {5999, -3000}, {6000, 0}},
                fullLengthLoadMomentPoints(),
                {0, 3000.0}, {5999, -2999.0}, {3000, 4500.0}, {0, 0.0}},
        // A moment on a support bends the beam from there but adds no points of its own.
        RunCase{"concentrated moment over the left support",
                {.moments = {{"12", 0}}},
                -2, 2,
                {{0, -2}, {5999, -2}},
                {{0, true}, {5999, true}},
                {0, 0.0}, {0, -2.0}, {0, 12.0}, {0, 0.0}},
        // Shear points of opposite signs 2 mm apart get no zero crossing between them.
        RunCase{"shear changing sign over two millimetres",
                {.stretches = {{"10000", 2999, 3001}}},
                10, 10,
                {{0, 10}, {2999, 10}, {3001, -10}, {5999, -10}},
                {{0, true}, {2999, true}, {3001, true}, {5999, true}},
                {0, 10.0}, {3001, -10.0}, {2999, 29.99}, {0, 0.0}, 1},
        // Two shear points at 2999: left of the force (6 kN) and at the stretch's start (15 kN),
        // in the exchange order of their positions.
        RunCase{"force inside a short steep stretch",
                {.forces = {{"10", 3000}}, .stretches = {{"10000", 2999, 3001}}},
                15, 15,
                {{0, 15}, {2999, 6}, {2999, 15}, {3000, -5}, {3001, -15}, {5999, -15}},
                {{0, true}, {2999, true}, {3000, true}, {3001, true}, {5999, true}},
                {0, 15.0}, {3001, -15.0}, {3000, 44.995}, {0, 0.0}, 1},
        // The dividing point and the zero crossing share 3000 mm; the dividing point comes first.
        RunCase{"full-length load in two segments",
                {.stretches = {{"10", 0, 6000}}},
                30, 30,
                {{0, 30}, {0, 30}, {5999, -30}, {6000, 0}},
                {{0, true}, {0, true}, {3000, false}, {3000, true}, {5999, true}, {6000, true}},
                {0, 30.0}, {5999, -29.99}, {3000, 45.0}, {0, 0.0}, 2}));
// clang-format on

TEST(RunExecute, DoesNothingWithoutLoads)
{
    auto model = std::make_unique<BeamModel>();
    RunExecute(*model);
    EXPECT_FALSE(model->Results.CalcDone);
    EXPECT_EQ(model->Results.QPointCount, 0);
    EXPECT_EQ(model->Results.MPointCount, 0);
    EXPECT_EQ(ShearAt(*model, 100), 0.0);
}

TEST(RunExecute, FewerSegmentsChangeOnlyTheMomentPoints)
{
    auto beam = analysedBeam({.forces = {{"7", 1500}}, .stretches = {{"10", 1000, 4000}}});
    const TBeamResults first = beam->Results;
    beam->View.MApproxSegments = 10;
    RunExecute(*beam);
    const TBeamResults& r = beam->Results;
    int intermediate = 0;
    for (int i = 0; i < r.MPointCount; ++i)
        intermediate += r.MPoints[i].Node ? 0 : 1;
    EXPECT_EQ(intermediate, 9);
    EXPECT_EQ(r.RA, first.RA);
    EXPECT_EQ(r.QPointCount, first.QPointCount);
    EXPECT_EQ(r.QMax.Value, first.QMax.Value);
    EXPECT_EQ(r.MPointCount, first.MPointCount - 5);
}

TEST(RunExecute, ReactionsBalanceForStretchesBeyond46341mm)
{
    const auto beam = analysedBeam({.stretches = {{"2", 0, 60000}, {"1", 50000, 60000}}}, 60000);
    const TBeamResults& r = beam->Results;
    ASSERT_TRUE(r.CalcDone);
    EXPECT_NEAR(r.RA + r.RB, 2 * 60 + 1 * 10, 1e-9);
    EXPECT_NEAR(r.RB, (120.0 * 30000 + 10.0 * 55000) / 60000, 1e-9);
}

// Many sign changes of the shear need more moment points than the listed length holds:
// every unit of an upward force and a stretch that takes its load back crosses zero once.
TEST(RunExecute, MomentListHoldsEveryZeroCrossing)
{
    Loads loads;
    const int units = 150;
    for (int i = 0; i < units; ++i) {
        loads.forces.emplace_back("-20", 1000 * i + 100);
        loads.stretches.emplace_back("100", 1000 * i + 200, 1000 * i + 400);
    }
    const auto beam = analysedBeam(loads, 151000);
    const TBeamResults& r = beam->Results;
    ASSERT_TRUE(r.CalcDone);
    const int listed = units + 15 * units + 102;
    const int expected = 1 + units + units * 16 + 1 + units; // ends, forces, stretches, crossings
    EXPECT_GT(expected, listed);
    EXPECT_EQ(r.MPointCount, expected);
}

// A shear too large for a whole-number diagram point ends the run; the earlier results stay.
TEST(RunExecute, AnOverflowingRunKeepsThePreviousResults)
{
    auto beam = analysedBeam({.forces = {{"10", 3000}}});
    const TBeamResults before = beam->Results;
    ASSERT_FALSE(ReadLoadTable(LoadKind::Force, {{"1", "1e12", "3000"}}, beam->Params.Span, *beam, ".").has_value());
    EXPECT_THROW(RunExecute(*beam), IntegerOverflowError);
    EXPECT_EQ(beam->Results.RA, before.RA);
    EXPECT_EQ(beam->Results.QPointCount, before.QPointCount);
    EXPECT_FALSE(beam->Results.CalcDone) << "the table reading already marked the results stale";
}

} // namespace
} // namespace ferun
