/*
 * Checks the section design commands on small beams and hand-built catalogues. profile builds a TS
 * from a few dimensions, catalogue puts a blank entry ahead of the listed profiles, and worked
 * gives a 6 m beam with design moment 100 kN·m and shear 50 kN. The tests cover
 * CheckSectionStresses (stresses, deflection ratio and strict limits), ComputeDesignForces (which
 * extreme sets the design forces), CalcElement (the smallest passing area) and CheckProfile (one
 * named profile). They also check what each command leaves untouched when it refuses.
 */
#include "SectionCheck.h"

#include "../model/Beams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ferun {
namespace {

using testing_beams::analysedBeam;

// On the worked loads, the defaults give sigma = 1000 × 100 / 500 = 200 MPa and tau = 100 × 50 ×
// 280 / (5000 × 6) = 46.67 MPa.
struct Dimensions {
    float A = 30, Wx = 500, Sx = 280, Jx = 5000, t = 6, h = 300;
};

TS profile(const std::string& name, Dimensions d, bool reduced = false, bool checkable = true)
{
    TS s;
    s.Name = name;
    s.A = d.A;
    s.Wx = d.Wx;
    s.Sx = d.Sx;
    s.Jx = d.Jx;
    s.t = d.t;
    s.h = d.h;
    s.Reduced = reduced;
    s.Checkable = checkable;
    return s;
}

TSort catalogue(std::initializer_list<TS> profiles)
{
    // Position 0 holds a default TS and the listed profiles start at position 1.
    TSort items{TS{}};
    items.insert(items.end(), profiles);
    return items;
}

// Two 50 kN forces at the third points of a 6 m span: design moment 100 kN·m, design shear 50 kN.
std::unique_ptr<BeamModel> worked()
{
    // Forces of 50 kN at 2 m and 4 m give reactions of 50 kN each, so the shear is 50 kN and the
    // moment between the forces is 50 × 2 = 100 kN·m.
    auto beam = analysedBeam({.forces = {{"50", 2000}, {"50", 4000}}});
    beam->Params = TDesignParams{.Span = 6000, .DeflectionLimit = 250, .Ry = 230, .GammaC = 0.95, .GammaF = 1.2};
    return beam;
}

// An outcome whose every field differs from what any command here computes.
TSectionOutcome previous()
{
    // Negative stresses, a negative ratio and a section of area 1 cannot come from these beams, so
    // any field a command writes shows up as a change.
    TSectionOutcome o;
    o.DesignQ = -1;
    o.DesignM = -2;
    o.CurrentSection = profile("прежний", {.A = 1});
    o.SectionPasses = true;
    o.SectionSigma = -3;
    o.SectionTau = -4;
    o.DeflectionRatio = -5;
    return o;
}

void expectSectionAndStressesOf(const TSectionOutcome& actual, const TSectionOutcome& expected)
{
    EXPECT_EQ(actual.CurrentSection.Name, expected.CurrentSection.Name);
    EXPECT_EQ(actual.CurrentSection.A, expected.CurrentSection.A);
    EXPECT_EQ(actual.SectionSigma, expected.SectionSigma);
    EXPECT_EQ(actual.SectionTau, expected.SectionTau);
    EXPECT_EQ(actual.DeflectionRatio, expected.DeflectionRatio);
}

TEST(CheckSectionStresses, WorkedExample)
{
    BeamModel model;
    model.Params = TDesignParams{.Span = 6000, .DeflectionLimit = 250, .Ry = 230, .GammaC = 0.95, .GammaF = 1.2};
    TSectionOutcome outcome;
    outcome.DesignM = 100;
    outcome.DesignQ = 50;

    // Ratio = GammaF × 5 × 206000 × h / (Span × sigma) = 1.2 × 5 × 206000 × 200 / (6000 × 200) =
    // 206, which is below the limit 250, so only the deflection fails; at h 300 the ratio is 309.
    const StressCheck shallow = CheckSectionStresses(model, outcome, profile("h200", {.h = 200}));
    EXPECT_DOUBLE_EQ(shallow.sigma, 200.0);
    EXPECT_NEAR(shallow.tau, 46.6667, 1e-4);
    EXPECT_EQ(shallow.n, 206);
    EXPECT_FALSE(shallow.passes) << "stresses pass, the deflection 1/206 does not reach 1/250";

    const StressCheck deep = CheckSectionStresses(model, outcome, profile("h300", {.h = 300}));
    EXPECT_EQ(deep.n, 309);
    EXPECT_TRUE(deep.passes);
}

struct LimitCase {
    const char* name;
    double Ry, GammaC;
    std::int32_t DeflectionLimit;
    double DesignM, DesignQ;
    Dimensions section;
    bool passes;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class StressLimits : public testing::TestWithParam<LimitCase> {};

// Every bound is strict: a value landing exactly on its limit fails.
TEST_P(StressLimits, AreStrict)
{
    const LimitCase& c = GetParam();
    BeamModel model;
    model.Params = TDesignParams{.Span = 6000, .DeflectionLimit = c.DeflectionLimit, .Ry = c.Ry, .GammaC = c.GammaC};
    TSectionOutcome outcome;
    outcome.DesignM = c.DesignM;
    outcome.DesignQ = c.DesignQ;
    EXPECT_EQ(CheckSectionStresses(model, outcome, profile("p", c.section)).passes, c.passes);
}

// 0.58 * 112.5 is exactly 65.25 in doubles, so the shear limit below is hit exactly.
static_assert(0.58 * 112.5 == 65.25);
// Sx 1, Jx 100 and t 1 make 100 × Q × Sx / (Jx × t) equal to Q, so DesignQ sets tau directly.
constexpr Dimensions ShearProbe{.Wx = 500, .Sx = 1, .Jx = 100, .t = 1, .h = 300}; // tau = DesignQ

// Each pair sits on a bound and then just inside it. Sigma is 1000 × 100 / 500 = 200 against Ry ×
// GammaC = 200, and tau equals DesignQ against 0.58 × 112.5 = 65.25. The default section's ratio
// of 309 is tested against limits of 309 and then 308.
INSTANTIATE_TEST_SUITE_P(
    Bounds, StressLimits,
    testing::Values(LimitCase{"sigma equals Ry*GammaC", 200, 1, 250, 100, 50, {}, false},
                    LimitCase{"sigma just below Ry*GammaC", 200.001, 1, 250, 100, 50, {}, true},
                    LimitCase{"tau equals 0.58*Ry*GammaC", 112.5, 1, 250, 50, 65.25, ShearProbe, false},
                    LimitCase{"tau just below 0.58*Ry*GammaC", 112.5, 1, 250, 50, 65.24, ShearProbe, true},
                    LimitCase{"ratio equals the limit", 230, 0.95, 309, 100, 50, {}, false},
                    LimitCase{"ratio one above the limit", 230, 0.95, 308, 100, 50, {}, true}));

struct RatioCase {
    double DesignM;
    float h;
    std::int32_t n;
};

TEST(CheckSectionStresses, RatioRoundsHalvesToEven)
{
    BeamModel model;
    model.Params = TDesignParams{.Span = 1000, .GammaF = 1};
    // ratio = 1030000 * h / (1000 * sigma), sigma = DesignM (Wx = 1000)
    for (const RatioCase c : {RatioCase{412, 1, 2}, RatioCase{2060, 7, 4}, RatioCase{400, 1, 3}}) {
        TSectionOutcome outcome;
        outcome.DesignM = c.DesignM;
        EXPECT_EQ(CheckSectionStresses(model, outcome, profile("p", {.Wx = 1000, .h = c.h})).n, c.n)
            << c.DesignM << " " << c.h;
    }
}

TEST(CheckSectionStresses, RatioBeyond32BitsIsCappedAndPasses)
{
    // A force of 0.05 kN at 50 mm on a 100 mm span gives M = 0.05 × 0.05 × 0.05 / 0.1 = 0.00125
    // kN·m. The resulting tiny stress pushes the ratio past int32, and the capped value still
    // counts as passing.
    auto beam = analysedBeam({.forces = {{"0.05", 50}}}, 100);
    TSectionOutcome outcome;
    ComputeDesignForces(*beam, outcome);
    EXPECT_NEAR(outcome.DesignM, 0.00125, 1e-12);
    const StressCheck check = CheckSectionStresses(*beam, outcome, profile("large", {.Wx = 897.85f, .h = 400}));
    EXPECT_EQ(check.n, std::numeric_limits<std::int32_t>::max()); // about 3.55e9 before the cap
    EXPECT_TRUE(check.passes);
}

TEST(ComputeDesignForces, TakesTheLargerExtremeEvaluatedAgain)
{
    // 30 kN at 2 m of 6 m: RA 20, RB 10, shear +20 left and -10 right of the force, moment 40 under it.
    auto beam = analysedBeam({.forces = {{"30", 2000}}});
    TSectionOutcome outcome;
    ComputeDesignForces(*beam, outcome);
    EXPECT_DOUBLE_EQ(outcome.DesignQ, 20.0);
    EXPECT_NEAR(outcome.DesignM, 40.0, 1e-9);

    auto mirrored = analysedBeam({.forces = {{"30", 4000}}});
    // In the mirrored case the shear is +10 left of the force and -20 right of it, and the larger
    // magnitude becomes a positive design force.
    ComputeDesignForces(*mirrored, outcome);
    EXPECT_DOUBLE_EQ(outcome.DesignQ, 20.0) << "the negative extreme is the larger one";
}

TEST(ComputeDesignForces, EqualMagnitudesUseTheNegativeExtremesPosition)
{
    auto beam = analysedBeam({.forces = {{"30", 2000}}});
    TBeamResults& r = beam->Results;
    TSectionOutcome outcome;

    // The stored values only choose the position: the forces are read there again.
    r.QMax = {0, 40.0};     // shear there: 20
    r.QMin = {2000, -40.0}; // shear there: -10
    r.MMax = {2000, 5.0};   // moment there: 40
    r.MMin = {1000, -5.0};  // moment there: 20
    // With equal magnitudes the negative extremes' positions win: the shear at 2000 is -10 and the
    // moment at 1000 is 20, giving DesignQ 10 and DesignM 20.
    ComputeDesignForces(*beam, outcome);
    EXPECT_DOUBLE_EQ(outcome.DesignQ, 10.0);
    EXPECT_NEAR(outcome.DesignM, 20.0, 1e-9);

    // A magnitude just larger on the positive side moves both back to the maximum positions, 0 and
    // 2000, where the forces read 20 and 40.
    r.QMax.Value = 40.001;
    r.MMax.Value = 5.001;
    ComputeDesignForces(*beam, outcome);
    EXPECT_DOUBLE_EQ(outcome.DesignQ, 20.0);
    EXPECT_NEAR(outcome.DesignM, 40.0, 1e-9);
}

TEST(CalcElement, ChoosesTheSmallestPassingArea)
{
    const auto beam = worked();
    // weak fails on stress (1000 × 100 / 100 = 1000 MPa) and shallow on deflection (ratio 206). Of
    // the passing best, mid and big, the smallest area, 30, wins whatever the list order.
    const TSort items = catalogue({profile("weak", {.A = 10, .Wx = 100}), profile("big", {.A = 40}),
                                   profile("best", {.A = 30, .Wx = 600}), profile("mid", {.A = 35}),
                                   profile("shallow", {.A = 20, .h = 200})});
    TSectionOutcome outcome = previous();
    EXPECT_EQ(CalcElement(*beam, items, false, outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "best");
    EXPECT_TRUE(outcome.SectionPasses);
    EXPECT_NEAR(outcome.DesignM, 100.0, 1e-9);
    EXPECT_NEAR(outcome.DesignQ, 50.0, 1e-9);
    EXPECT_NEAR(outcome.SectionSigma, 1000.0 * 100 / 600, 1e-6);
    EXPECT_NEAR(outcome.SectionTau, 46.6667, 1e-4);
    EXPECT_EQ(outcome.DeflectionRatio, 371); // 1.2 * 5 * 206000 * 300 / (6000 * 166.67) = 370.8
}

TEST(CalcElement, OnEqualAreasTheFirstInFileOrderWins)
{
    const auto beam = worked();
    const TSort items = catalogue({profile("first", {.A = 30}), profile("second", {.A = 30, .Wx = 900})});
    TSectionOutcome outcome;
    ASSERT_EQ(CalcElement(*beam, items, false, outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "first");
    // The tie keeps the earlier profile even though second has the larger Wx, and sigma 1000 × 100
    // / 500 = 200 confirms that Wx 500 was used.
    EXPECT_DOUBLE_EQ(outcome.SectionSigma, 1000.0 * outcome.DesignM / 500);
}

TEST(CalcElement, ReducedOnlyNeverTakesAFullCatalogueProfile)
{
    const auto beam = worked();
    // With the reduced flag only reduced profiles are candidates, so the heavier one is chosen; a
    // catalogue holding only full profiles then yields NothingPasses.
    const TSort items = catalogue({profile("light full", {.A = 20}), profile("heavy reduced", {.A = 50}, true)});
    TSectionOutcome outcome;
    ASSERT_EQ(CalcElement(*beam, items, true, outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "heavy reduced");
    ASSERT_EQ(CalcElement(*beam, items, false, outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "light full");

    const TSort fullOnly = catalogue({profile("light full", {.A = 20})});
    EXPECT_EQ(CalcElement(*beam, fullOnly, true, outcome), SectionCommandResult::NothingPasses);
}

TEST(CalcElement, SkipsProfilesThatCannotBeChecked)
{
    const auto beam = worked();
    // unreadable is lighter and has passing default dimensions, so choosing good shows that a
    // profile not marked checkable is skipped.
    const TSort items = catalogue({profile("unreadable", {.A = 10}, false, false), profile("good", {.A = 30})});
    TSectionOutcome outcome;
    ASSERT_EQ(CalcElement(*beam, items, false, outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "good");
}

TEST(CalcElement, WhenNothingPassesTheSectionAndStressesStay)
{
    const auto beam = worked();
    // The third profile has the passing default dimensions, yet with area 1000000 it is not taken
    // either.
    const TSort items = catalogue({profile("weak", {.Wx = 100}), profile("shallow", {.h = 200}),
                                   profile("too heavy to beat the start", {.A = 1000000})});
    const TSectionOutcome before = previous();
    TSectionOutcome outcome = before;
    // The design forces are written even though no section is chosen, and an empty catalogue also
    // yields NothingPasses.
    EXPECT_EQ(CalcElement(*beam, items, false, outcome), SectionCommandResult::NothingPasses);
    EXPECT_FALSE(outcome.SectionPasses);
    EXPECT_NEAR(outcome.DesignM, 100.0, 1e-9) << "the design forces are renewed";
    expectSectionAndStressesOf(outcome, before);
    EXPECT_EQ(CalcElement(*beam, catalogue({}), false, outcome), SectionCommandResult::NothingPasses);
}

TEST(SectionCommands, RefuseABeamWithoutResults)
{
    auto beam = worked();
    // With CalcDone false both commands refuse, leaving the design forces, section and stresses at
    // their previous values and only clearing SectionPasses.
    beam->Results.CalcDone = false;
    const TSort items = catalogue({profile("good", {})});
    const TSectionOutcome before = previous();

    TSectionOutcome selected = before;
    EXPECT_EQ(CalcElement(*beam, items, false, selected), SectionCommandResult::NotAnalysed);
    TSectionOutcome checked = before;
    EXPECT_EQ(CheckProfile(*beam, items, "good", checked), SectionCommandResult::NotAnalysed);
    for (const TSectionOutcome* o : {&selected, &checked}) {
        EXPECT_FALSE(o->SectionPasses);
        EXPECT_EQ(o->DesignM, before.DesignM);
        EXPECT_EQ(o->DesignQ, before.DesignQ);
        expectSectionAndStressesOf(*o, before);
    }
}

TEST(SectionCommands, RefuseABeamWithoutBending)
{
    // A force standing on a support gives zero moment along the span. Both commands set DesignM to
    // 0, clear SectionPasses and leave the section and stresses as they were.
    const auto beam = analysedBeam({.forces = {{"10", 0}}}); // the force stands on the support
    ASSERT_TRUE(beam->Results.CalcDone);
    const TSort items = catalogue({profile("good", {})});
    const TSectionOutcome before = previous();

    TSectionOutcome selected = before;
    EXPECT_EQ(CalcElement(*beam, items, false, selected), SectionCommandResult::NoBending);
    TSectionOutcome checked = before;
    EXPECT_EQ(CheckProfile(*beam, items, "good", checked), SectionCommandResult::NoBending);
    for (const TSectionOutcome* o : {&selected, &checked}) {
        EXPECT_FALSE(o->SectionPasses);
        EXPECT_EQ(o->DesignM, 0.0);
        expectSectionAndStressesOf(*o, before);
    }
}

TEST(CheckProfile, ReportsTheNamedProfileWhetherItPassesOrNot)
{
    const auto beam = worked();
    // 30Б1 is reduced and heavier, and CheckProfile reports whichever profile is named, regardless
    // of those.
    const TSort items = catalogue({profile("20Б1", {.h = 200}), profile("30Б1", {.A = 80}, true)});
    TSectionOutcome outcome = previous();

    // 20Б1 at h 200 fails on deflection with ratio 206, but it still becomes the current section,
    // with its stresses stored.
    EXPECT_EQ(CheckProfile(*beam, items, "20Б1", outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "20Б1");
    EXPECT_FALSE(outcome.SectionPasses);
    EXPECT_NEAR(outcome.SectionSigma, 200.0, 1e-9);
    EXPECT_NEAR(outcome.SectionTau, 46.6667, 1e-4);
    EXPECT_EQ(outcome.DeflectionRatio, 206);

    EXPECT_EQ(CheckProfile(*beam, items, "30Б1", outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.Name, "30Б1");
    EXPECT_TRUE(outcome.SectionPasses) << "a heavier profile than the selection would take still passes";
}

TEST(CheckProfile, OfSeveralWithTheNameTheLastCounts)
{
    const auto beam = worked();
    // The last 20Б1, with A 31 and Wx 800, is used, giving sigma 1000 × 100 / 800 = 125.
    const TSort items =
        catalogue({profile("20Б1", {.Wx = 400}), profile("other", {}), profile("20Б1", {.A = 31, .Wx = 800})});
    TSectionOutcome outcome;
    ASSERT_EQ(CheckProfile(*beam, items, "20Б1", outcome), SectionCommandResult::Done);
    EXPECT_EQ(outcome.CurrentSection.A, 31.0f);
    EXPECT_NEAR(outcome.SectionSigma, 125.0, 1e-9);
}

TEST(CheckProfile, AnUnknownOrUncheckableNameLeavesTheSectionAlone)
{
    const auto beam = worked();
    const TSort items = catalogue({profile("20Б1", {}), profile("25Б1", {}), profile("25Б1", {}, false, false)});
    // Names must match exactly, so a different letter case, a missing suffix, a trailing space and
    // the empty name all fail. 25Б1 fails because its last entry is not checkable, even though an
    // earlier entry is.
    for (const char* name : {"20б1", "20Б", "20Б1 ", "", "25Б1"}) {
        const TSectionOutcome before = previous();
        TSectionOutcome outcome = before;
        EXPECT_EQ(CheckProfile(*beam, items, name, outcome), SectionCommandResult::NoSuchProfile) << name;
        EXPECT_FALSE(outcome.SectionPasses);
        // DesignM is still renewed to 100 when the name is not found.
        EXPECT_NEAR(outcome.DesignM, 100.0, 1e-9);
        expectSectionAndStressesOf(outcome, before);
    }
}

} // namespace
} // namespace ferun
