#include "ElasticLine.h"

#include "Beams.h"
#include "InternalForces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace ferun {
namespace {

using testing_beams::analysedBeam;
using testing_beams::Loads;

constexpr double Jx = 9840.0;                    // cm⁴
constexpr double EJ = ElasticModulus * Jx * 1e4; // N·mm²
const double Sqrt3 = std::sqrt(3.0);

struct ClosedForm {
    std::string name;
    Loads loads;
    int span;
    double f; // mm
    double x; // mm
};

void PrintTo(const ClosedForm& c, std::ostream* os) { *os << c.name; }

// Textbook deflections of a simply supported beam, loads in N and mm.
std::vector<ClosedForm> closedForms()
{
    const double L = 6000, q = 10.0 /* N/mm = kN/m */, P = 20000.0, M = 30e6;
    const double a = 4000, b = L - a; // eccentric force, the longer part on the left
    return {
        {"uniform load", {.stretches = {{"10", 0, 6000}}}, 6000, 5 * q * std::pow(L, 4) / (384 * EJ), L / 2},
        {"central force", {.forces = {{"20", 3000}}}, 6000, P * L * L * L / (48 * EJ), L / 2},
        {"eccentric force",
         {.forces = {{"20", 4000}}},
         6000,
         P * b * std::pow(L * L - b * b, 1.5) / (9 * Sqrt3 * L * EJ),
         std::sqrt(a * (L + b) / 3)},
        // L/√3 from the support opposite the moment, L·(1 - 1/√3) from the moment's own support.
        {"end moment at the left support", {.moments = {{"30", 0}}}, 6000, M * L * L / (9 * Sqrt3 * EJ), L - L / Sqrt3},
        {"end moment at the right support",
         {.moments = {{"-30", 6000}}},
         6000,
         M * L * L / (9 * Sqrt3 * EJ),
         L / Sqrt3},
        {"equal and opposite end moments", {.moments = {{"30", 0}, {"-30", 6000}}}, 6000, M * L * L / (8 * EJ), L / 2},
        {"uniform load acting upward",
         {.stretches = {{"-10", 0, 6000}}},
         6000,
         -5 * q * std::pow(L, 4) / (384 * EJ),
         L / 2},
    };
}

class ElasticLineClosedForm : public testing::TestWithParam<ClosedForm> {};

TEST_P(ElasticLineClosedForm, LargestDeflectionAndItsPosition)
{
    const ClosedForm& c = GetParam();
    const auto beam = analysedBeam(c.loads, c.span);
    const ElasticLine line = serviceElasticLine(beamCuts(*beam), 1.0, 0.0, Jx);
    const ElasticLine::Point largest = line.largest();
    EXPECT_NEAR(largest.f, c.f, std::fabs(c.f) * 1e-12);
    EXPECT_NEAR(largest.x, c.x, 1e-6);
    EXPECT_NEAR(line.at(c.x), c.f, std::fabs(c.f) * 1e-12);
    EXPECT_NEAR(line.at(0), 0.0, std::fabs(c.f) * 1e-13);
    EXPECT_NEAR(line.at(c.span), 0.0, std::fabs(c.f) * 1e-13);
}

INSTANTIATE_TEST_SUITE_P(Textbook, ElasticLineClosedForm, testing::ValuesIn(closedForms()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ')
            ch = '_';
    return name;
});

// E·J·w from MomentAt by numerical double integration on a half-millimetre grid, the midpoint
// rule on each cell, so that every load position is a cell boundary.
std::vector<double> integratedDeflection(const BeamModel& beam, double loadFactor, double stiffness)
{
    const int span = beam.Params.Span;
    const double h = 0.5;
    const int cells = static_cast<int>(span / h);
    std::vector<double> area(cells + 1, 0.0), moment(cells + 1, 0.0);
    for (int i = 0; i < cells; ++i) {
        const double m = 1e6 * MomentAt(beam, (i + 0.5) * h) / loadFactor;
        area[i + 1] = area[i] + h * m;
        moment[i + 1] = moment[i] + h * area[i] + h * h * m / 2;
    }
    const double rotation = moment[cells] / span;
    std::vector<double> w(cells + 1);
    for (int i = 0; i <= cells; ++i)
        w[i] = (rotation * i * h - moment[i]) / stiffness;
    return w;
}

TEST(ElasticLine, AgreesWithNumericalIntegrationForPartialLoadsAndAMixOfAllKinds)
{
    const Loads beams[] = {
        {.stretches = {{"12", 1500, 4200}}},
        {.forces = {{"15", 1200}, {"-4", 5000}},
         .moments = {{"8", 2500}, {"-3", 4700}},
         .stretches = {{"6", 0, 3000}, {"9.5", 2000, 5500}, {"-2", 4000, 6000}, {"7", 3300, 3300}}},
    };
    for (const Loads& loads : beams) {
        const auto beam = analysedBeam(loads);
        const double gammaF = 1.2;
        const ElasticLine line = serviceElasticLine(beamCuts(*beam), gammaF, 0.0, Jx);
        const std::vector<double> w = integratedDeflection(*beam, gammaF, EJ);
        double numericLargest = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            EXPECT_NEAR(line.at(i * 0.5), w[i], 1e-6 * std::fabs(line.largest().f)) << "at " << i * 0.5;
            if (std::fabs(w[i]) > std::fabs(numericLargest))
                numericLargest = w[i];
        }
        // The exact maximum can only lie beyond the grid's, and by no more than its sampling error.
        EXPECT_GE(std::fabs(line.largest().f), std::fabs(numericLargest) * (1 - 1e-9));
        EXPECT_NEAR(line.largest().f, numericLargest, 1e-6 * std::fabs(numericLargest));
        EXPECT_NEAR(line.at(line.largest().x), line.largest().f, 1e-12 * std::fabs(numericLargest));
    }
}

TEST(ElasticLine, ServiceLoadsAndAddedUniformLoad)
{
    // The example of a 9 m beam under 10.4 kN/m with profile 33 of ГОСТ 8239: L/246, not L/257.
    const auto beam = analysedBeam({.stretches = {{"10.4", 0, 9000}}}, 9000);
    const ElasticLine line = serviceElasticLine(beamCuts(*beam), 1.2, 0.0, 9840);
    EXPECT_NEAR(line.largest().f, 36.53, 0.005);
    EXPECT_EQ(spanRatio(9000, line.largest().f), 246);

    // The same load given as an added uniform load on a beam carrying only a tiny force.
    const auto bare = analysedBeam({.forces = {{"0.000001", 4500}}}, 9000);
    const ElasticLine added = serviceElasticLine(beamCuts(*bare), 1.2, 10.4 / 1.2, 9840);
    EXPECT_NEAR(added.largest().f, line.largest().f, 1e-6);
    EXPECT_NEAR(added.largest().x, 4500, 1e-3);
}

TEST(ElasticLine, UpwardAndDownwardExtremesOfAnSShapedLine)
{
    // Opposite end moments of the same sense bend the beam into an S: both extremes, one each way.
    const auto beam = analysedBeam({.moments = {{"30", 0}, {"30", 6000}}});
    const ElasticLine line = serviceElasticLine(beamCuts(*beam), 1.0, 0.0, Jx);
    EXPECT_GT(line.lowest().f, 0);
    EXPECT_LT(line.highest().f, 0);
    EXPECT_NEAR(line.lowest().f, -line.highest().f, 1e-9);
    EXPECT_LT(line.lowest().x, 3000);
    EXPECT_GT(line.highest().x, 3000);
    EXPECT_EQ(line.largest().x, line.lowest().x) << "a tie goes to the downward deflection";
}

TEST(ElasticLine, TinyLoadOnTheLongestSpanStillFindsItsLargestDeflection)
{
    // The turning point's quadratic has coefficients near 1e-300: its discriminant must not vanish.
    const int span = 2147483647;
    const auto beam = analysedBeam({.stretches = {{"1e-300", 0, span}}}, span);
    const ElasticLine line = serviceElasticLine(beamCuts(*beam), 1.2, 0.0, 1000);
    const double f = 5 * 1e-300 / 1.2 * std::pow(double(span), 4) / (384 * sectionStiffness(1000));
    EXPECT_NEAR(line.largest().f, f, f * 1e-9);
    EXPECT_NEAR(line.largest().x, span / 2.0, 1.0);
}

TEST(ElasticLine, NothingBeforeTheAnalysis)
{
    auto beam = analysedBeam({.forces = {{"10", 3000}}});
    beam->Results.CalcDone = false;
    const ElasticLine line = serviceElasticLine(beamCuts(*beam), 1.2, 0.0, Jx);
    EXPECT_EQ(line.at(3000), 0.0);
    EXPECT_EQ(line.largest().f, 0.0);
}

TEST(SpanRatio, RoundsHalvesToEvenAndCapsAStraightBeam)
{
    EXPECT_EQ(spanRatio(6000, 24.0), 250);
    EXPECT_EQ(spanRatio(2505, 10.0), 250) << "250.5 goes to the even neighbour";
    EXPECT_EQ(spanRatio(2515, -10.0), 252) << "the magnitude counts";
    EXPECT_EQ(spanRatio(6000, 0.0), 2147483647);
    EXPECT_EQ(spanRatio(6000, 1e-12), 2147483647);
}

TEST(LargestForces, ExactMaximaIncludingVerticesBetweenPoints)
{
    const auto uniform = analysedBeam({.stretches = {{"10", 0, 6000}}});
    const LargestForces f = largestForces(beamPieces(beamCuts(*uniform), 1.0, 0.0));
    EXPECT_NEAR(f.shear, 30.0, 1e-12);
    EXPECT_NEAR(f.moment, 45.0, 1e-12);

    // An added uniform load on a beam with a force: the vertex moves off every load position.
    const auto force = analysedBeam({.forces = {{"10", 1000}}});
    const double g = 2.0; // kN/m
    const LargestForces w = largestForces(beamPieces(beamCuts(*force), 1.0, g));
    double sampled = 0;
    for (double x = 0; x <= 6000; x += 0.25) {
        const double m = MomentAt(*force, x) + 0.000001 * g * x * (6000 - x) / 2;
        sampled = std::max(sampled, std::fabs(m));
    }
    EXPECT_GE(w.moment, sampled - 1e-12);
    EXPECT_NEAR(w.moment, sampled, 1e-6);
    EXPECT_NEAR(w.shear, std::fabs(force->Results.RA) + g * 3, 1e-12) << "RA of both at the left support";
}

} // namespace
} // namespace ferun
