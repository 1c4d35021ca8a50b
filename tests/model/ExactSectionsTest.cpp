// The analysis run's fast single-section values against the single-section functions themselves:
// the same doubles, bit for bit, on tables in any order.

#include "ExactSections.h"
#include "InternalForces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace ferun {
namespace {

struct Shape {
    bool sorted;
    std::int32_t span;
    int loadsPerTable;
};

// Loads of both signs and mixed magnitudes; positions drawn from a few values so that loads share
// positions and sections fall on them; stretches of zero length, and in unsorted tables stretches
// whose end comes before their start, as only a hand-made model holds.
BeamModel randomModel(std::mt19937& random, Shape shape)
{
    BeamModel model;
    model.Params.Span = shape.span;
    auto position = [&] {
        return std::uniform_int_distribution<int>(0, 12)(random) * shape.span / 12 +
               std::uniform_int_distribution<int>(-1, 1)(random) * (random() % 3 == 0);
    };
    auto value = [&] {
        const double v = std::uniform_real_distribution<double>(0.01, 1000.0)(random);
        return (random() % 3 == 0 ? -v : v) * (random() % 5 == 0 ? 1e-3 : 1.0);
    };
    const int n = shape.loadsPerTable;
    model.FCount = model.MCount = model.QCount = n;
    std::vector<TForceLoad> forces;
    std::vector<TMomentLoad> moments;
    std::vector<TDistLoad> loads;
    for (int i = 0; i < n; ++i) {
        forces.push_back({value(), position()});
        moments.push_back({value(), position()});
        std::int32_t a = position(), b = random() % 4 == 0 ? a : position();
        if (shape.sorted && b < a)
            std::swap(a, b);
        loads.push_back({value(), a, b});
    }
    if (shape.sorted) {
        std::stable_sort(forces.begin(), forces.end(), [](auto& l, auto& r) { return l.X < r.X; });
        std::stable_sort(moments.begin(), moments.end(), [](auto& l, auto& r) { return l.X < r.X; });
        std::stable_sort(loads.begin(), loads.end(), [](auto& l, auto& r) { return l.XStart < r.XStart; });
    }
    for (int i = 1; i <= n; ++i) {
        model.FData[i] = forces[static_cast<std::size_t>(i - 1)];
        model.MData[i] = moments[static_cast<std::size_t>(i - 1)];
        model.QData[i] = loads[static_cast<std::size_t>(i - 1)];
    }
    model.Results.RA = value();
    model.Results.RB = value();
    model.Results.CalcDone = true;
    return model;
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(ExactSections, EqualTheSingleSectionFunctionsBitForBit)
{
    std::mt19937 random(20261213);
    for (const Shape shape : {Shape{true, 6000, 40}, Shape{false, 6000, 40}, Shape{true, 20000, 300},
                              Shape{false, 1200, 7}, Shape{true, 12, 25}}) {
        for (int trial = 0; trial < 20; ++trial) {
            const BeamModel model = randomModel(random, shape);
            ExactSections exact(model, model.Results);
            std::vector<double> sections = {0.0, static_cast<double>(shape.span), shape.span - 0.1, -0.0};
            for (int i = 1; i <= shape.loadsPerTable; ++i)
                for (const std::int32_t x :
                     {model.FData[i].X, model.MData[i].X, model.QData[i].XStart, model.QData[i].XEnd})
                    for (const double d : {-1.0, -0.1, 0.0, 1.0})
                        sections.push_back(x + d);
            // Half of them computed together ahead of the calls; every value asked twice, the
            // second time from memory.
            std::vector<double> ahead;
            for (std::size_t k = 0; k < sections.size(); k += 2)
                ahead.push_back(sections[k]);
            exact.prepareShears(ahead);
            exact.prepareMoments(ahead);
            for (int pass = 0; pass < 2; ++pass)
                for (const double x : sections) {
                    ASSERT_EQ(bits(exact.shear(x)), bits(shearAt(model, model.Results, x)))
                        << "shear at " << x << ", sorted " << shape.sorted << ", trial " << trial;
                    ASSERT_EQ(bits(exact.moment(x)), bits(momentAt(model, model.Results, x)))
                        << "moment at " << x << ", sorted " << shape.sorted << ", trial " << trial;
                }
        }
    }
}

TEST(ExactSections, ZeroBeforeTheResultsAreDone)
{
    std::mt19937 random(7);
    BeamModel model = randomModel(random, {true, 6000, 5});
    model.Results.CalcDone = false;
    ExactSections exact(model, model.Results);
    EXPECT_EQ(exact.shear(3000), 0.0);
    EXPECT_EQ(exact.moment(3000), 0.0);
}

} // namespace
} // namespace ferun
