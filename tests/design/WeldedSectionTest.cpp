/*
 * Checks the welded I-section made of two equal flanges and a web. It covers the properties
 * weldedSection computes, the parsing of the four plate fields and the property text. It also
 * covers CalcWelded, which takes the design forces from an analysed beam, forms the section and
 * checks it. Sentinel outcomes show which fields each result of CalcWelded renews and which it
 * leaves as they were. Expected properties are worked by hand in mm and given in cm units.
 */
#include "WeldedSection.h"

#include "../model/Beams.h"
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace ferun {
namespace {

using testing_beams::analysedBeam;

constexpr WeldedPlates DefaultPlates{.bf1 = 200, .tf1 = 10, .hw = 380, .tw = 6};

std::string twoDecimals(float v) { return formatNumber("%1.2f", v, "."); }

TEST(WeldedSection, WorkedExample)
{
    // A = 2·200·10 + 380·6 = 6280 mm² and h = 380 + 2·10 = 400 mm. Jx = 6·380³/12 + 2·(200·10³/12
    // + 2000·195²) = 179 569 333 mm⁴, so Wx = Jx/(h/2) = 897.85 cm³. Sx = 2000·195 + 6·190²/2 =
    // 498 300 mm³.
    const TS s = weldedSection(DefaultPlates);
    EXPECT_EQ(s.Name, "Сварной двутавр");
    EXPECT_EQ(twoDecimals(s.A), "62.80");
    EXPECT_EQ(s.h, 400.0f);
    EXPECT_EQ(s.t, 6.0f);
    EXPECT_EQ(twoDecimals(s.Jx), "17956.93");
    EXPECT_EQ(twoDecimals(s.Wx), "897.85");
    EXPECT_EQ(twoDecimals(s.Sx), "498.30");
    // Only the figures the bending check uses are filled; q and the y-axis values stay zero.
    for (float unused : {s.q, s.ix, s.Jy, s.Wy, s.iy})
        EXPECT_EQ(unused, 0.0f);
    EXPECT_FALSE(s.Reduced);
    EXPECT_TRUE(s.Checkable);
}

// Hand-worked properties for one web depth, with the other plates fixed.
struct DeepWebCase {
    std::int32_t hw;
    double A, h, Jx, Wx, Sx;
};

// The web term 6 * hw^3 is 2147466000 at 710 mm, still in 32 bits, and 2156552586 at 711 mm,
// beyond them. The expected values are the exact ones, worked out by hand.
TEST(WeldedSection, DeepWebsComputeWithoutWrapping)
{
    // For 710 mm, A = 2·200·10 + 6·710 = 8260 mm² and h = 710 + 20 = 730 mm.
    for (const DeepWebCase c : {DeepWebCase{710, 82.60, 730, 69738.88, 1910.65, 1098.075},
                                DeepWebCase{711, 82.66, 731, 69958.70, 1914.05, 1100.14}}) {
        const TS s = weldedSection({.bf1 = 200, .tf1 = 10, .hw = c.hw, .tw = 6});
        EXPECT_NEAR(s.A, c.A, 1e-4) << c.hw;
        EXPECT_EQ(s.h, c.h) << c.hw;
        EXPECT_NEAR(s.Jx, c.Jx, 0.01) << c.hw;
        EXPECT_NEAR(s.Wx, c.Wx, 0.01) << c.hw;
        EXPECT_NEAR(s.Sx, c.Sx, 0.01) << c.hw;
    }
}

// Wx is formed from Jx as stored, so it agrees with the Jx the window shows: 10 * 3263.78662 / 104
// rounds to 302.202454, while the unrounded Jx 3263.78667 would give 302.202484.
TEST(WeldedSection, WxFollowsTheStoredJx)
{
    const TS s = weldedSection({.bf1 = 150, .tf1 = 8, .hw = 200, .tw = 10});
    // EXPECT_EQ on floats compares exact bit values, so any change in the order of the arithmetic
    // shows here.
    EXPECT_EQ(s.Jx, 3263.78662f);
    EXPECT_EQ(s.Wx, 302.202454f);
}

TEST(WeldedSection, PlatesBeyond64BitProductsAreAnOverflow)
{
    // A web of 3e6 mm makes 6·hw³ about 1.6e20, and tf1 at the 32-bit maximum makes a cube near
    // 1e28. Both are past the 64-bit limit of about 9.2e18.
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    EXPECT_THROW(weldedSection({.bf1 = 200, .tf1 = 10, .hw = 3000000, .tw = 6}), IntegerOverflowError);
    EXPECT_THROW(weldedSection({.bf1 = 1, .tf1 = Max, .hw = 1, .tw = 1}), IntegerOverflowError);
    EXPECT_NO_THROW(weldedSection({.bf1 = Max, .tf1 = 1, .hw = 1000000, .tw = 6})); // 6e18 still fits
}

// Fields in the argument order of parseWeldedPlates, flange thickness first, which is not the
// order of WeldedPlates.
struct PlatesText {
    const char* tf1;
    const char* bf1;
    const char* tw;
    const char* hw;
};

TEST(ParseWeldedPlates, ReadsTheFourFieldsInTheirOrder)
{
    // A leading blank and a plus sign are accepted.
    const auto plates = parseWeldedPlates("11", " 200", "+6", "380");
    ASSERT_TRUE(plates.has_value());
    EXPECT_EQ(plates->tf1, 11);
    EXPECT_EQ(plates->bf1, 200);
    EXPECT_EQ(plates->tw, 6);
    EXPECT_EQ(plates->hw, 380);
}

TEST(ParseWeldedPlates, RejectsAnythingButAPositiveWholeNumber)
{
    // Each bad text is put into each field in turn, with the others valid, so all four fields
    // apply the same rule. "12 " shows that a trailing blank is refused, and "2147483648" is one
    // past the 32-bit maximum.
    for (const char* bad : {"10.5", "-6", "0", "", " ", "abc", "12 ", "1e2", "2147483648"}) {
        for (int field = 0; field < 4; ++field) {
            // The conditional names a member as an lvalue, so the assignment below replaces
            // exactly one field.
            PlatesText t{"10", "200", "6", "380"};
            (field == 0 ? t.tf1 : field == 1 ? t.bf1 : field == 2 ? t.tw : t.hw) = bad;
            EXPECT_FALSE(parseWeldedPlates(t.tf1, t.bf1, t.tw, t.hw).has_value()) << '"' << bad << "\" in " << field;
        }
    }
}

TEST(WeldedPropertiesText, AreaWithTwoDecimalsTheRestWithTheUsersPattern)
{
    const TS s = weldedSection(DefaultPlates);
    // The area always has two decimals, whatever the pattern; "%1.0f" rounds the rest, e.g.
    // 17956.93 to 17957.
    EXPECT_EQ(weldedPropertiesText(s, "%1.3f", ","), "Площадь=62,80 см2\n"
                                                     "Момент инерции Jx=17956,934 см4\n"
                                                     "Момент сопротивления Wx=897,847 см3\n"
                                                     "Стат.момент полусечения Sx=498,300 см3");
    EXPECT_EQ(weldedPropertiesText(s, "%1.0f", "."), "Площадь=62.80 см2\n"
                                                     "Момент инерции Jx=17957 см4\n"
                                                     "Момент сопротивления Wx=898 см3\n"
                                                     "Стат.момент полусечения Sx=498 см3");
}

TSectionOutcome previous()
{
    // Negative values and a passing verdict that no real check gives, so any field that gets
    // overwritten shows.
    TSectionOutcome o;
    o.DesignQ = -1;
    o.DesignM = -2;
    o.CurrentSection.Name = "прежний";
    o.SectionPasses = true;
    o.SectionSigma = -3;
    o.SectionTau = -4;
    o.DeflectionRatio = -5;
    return o;
}

void expectSameStresses(const TSectionOutcome& actual, const TSectionOutcome& expected)
{
    EXPECT_EQ(actual.SectionSigma, expected.SectionSigma);
    EXPECT_EQ(actual.SectionTau, expected.SectionTau);
    EXPECT_EQ(actual.DeflectionRatio, expected.DeflectionRatio);
}

TEST(CalcWelded, ChecksTheSectionAndGivesItBack)
{
    // Design moment 100 kN·m, design shear 50 kN.
    const auto beam = analysedBeam({.forces = {{"50", 2000}, {"50", 4000}}});
    TSectionOutcome outcome = previous();
    TS computed;
    // σ = 1000·100/897.85 = 111.38 MPa and τ = 100·50·498.3/(17956.93·6) = 23.12 MPa; every
    // sentinel is replaced.
    EXPECT_EQ(CalcWelded(*beam, DefaultPlates, outcome, &computed), WeldedResult::Done);
    EXPECT_EQ(computed.Name, "Сварной двутавр");
    EXPECT_EQ(computed.Jx, weldedSection(DefaultPlates).Jx);
    EXPECT_EQ(outcome.CurrentSection.Jx, computed.Jx);
    EXPECT_NEAR(outcome.DesignM, 100.0, 1e-9);
    EXPECT_NEAR(outcome.SectionSigma, 111.38, 0.01);
    EXPECT_NEAR(outcome.SectionTau, 23.12, 0.01);
    EXPECT_EQ(outcome.DeflectionRatio, 740);
    EXPECT_TRUE(outcome.SectionPasses);

    const auto heavy = analysedBeam({.forces = {{"150", 2000}, {"150", 4000}}}); // sigma 334 > 218.5
    // No record pointer is passed this time; tripling the forces gives M = 300 kN·m and σ =
    // 1000·300/897.85 = 334.13 MPa.
    EXPECT_EQ(CalcWelded(*heavy, DefaultPlates, outcome), WeldedResult::Done);
    EXPECT_FALSE(outcome.SectionPasses);
    EXPECT_NEAR(outcome.SectionSigma, 334.13, 0.01);
}

TEST(CalcWelded, ABeamWithoutResultsTouchesNothing)
{
    auto beam = analysedBeam({.forces = {{"50", 2000}}});
    beam->Results.CalcDone = false;
    // Without results the call stops before the plates matter: both a valid and an absent set give
    // NotAnalysed.
    for (const std::optional<WeldedPlates> plates : {std::optional{DefaultPlates}, std::optional<WeldedPlates>{}}) {
        const TSectionOutcome before = previous();
        TSectionOutcome outcome = before;
        TS computed;
        computed.Name = "untouched";
        EXPECT_EQ(CalcWelded(*beam, plates, outcome, &computed), WeldedResult::NotAnalysed);
        EXPECT_EQ(computed.Name, "untouched");
        EXPECT_EQ(outcome.DesignM, before.DesignM);
        EXPECT_EQ(outcome.DesignQ, before.DesignQ);
        EXPECT_EQ(outcome.CurrentSection.Name, before.CurrentSection.Name);
        EXPECT_TRUE(outcome.SectionPasses);
        expectSameStresses(outcome, before);
    }
}

TEST(CalcWelded, RejectedDimensionsRenewOnlyTheDesignForces)
{
    const auto beam = analysedBeam({.forces = {{"30", 2000}}});
    const TSectionOutcome before = previous();
    TSectionOutcome outcome = before;
    TS computed;
    computed.Name = "untouched";
    // The design forces are renewed before the plates are looked at: a single 30 kN force gives Q
    // = 20 kN and M = 40 kN·m. The absent plates then stop the check.
    EXPECT_EQ(CalcWelded(*beam, std::nullopt, outcome, &computed), WeldedResult::BadInput);
    EXPECT_DOUBLE_EQ(outcome.DesignQ, 20.0);
    EXPECT_NEAR(outcome.DesignM, 40.0, 1e-9);
    EXPECT_EQ(computed.Name, "untouched");
    EXPECT_EQ(outcome.CurrentSection.Name, before.CurrentSection.Name);
    EXPECT_TRUE(outcome.SectionPasses);
    expectSameStresses(outcome, before);
}

TEST(CalcWelded, NoBendingStoresTheSectionButNoStresses)
{
    // The force sits at position 0, so there is no moment. The section is stored and the verdict
    // set false, but the sentinel stresses stay.
    const auto beam = analysedBeam({.forces = {{"10", 0}}});
    const TSectionOutcome before = previous();
    TSectionOutcome outcome = before;
    EXPECT_EQ(CalcWelded(*beam, DefaultPlates, outcome), WeldedResult::NoBending);
    EXPECT_EQ(outcome.CurrentSection.Name, "Сварной двутавр");
    EXPECT_FALSE(outcome.SectionPasses);
    EXPECT_EQ(outcome.DesignM, 0.0);
    expectSameStresses(outcome, before);
}

TEST(CalcWelded, AShortLightlyLoadedBeamPassesWithTheRatioCapped)
{
    // A 0.05 kN force at midspan of a 100 mm span gives a ratio far past the 32-bit range, so it
    // is capped at the maximum and still passes.
    const auto beam = analysedBeam({.forces = {{"0.05", 50}}}, 100); // ratio about 3.55e9
    TSectionOutcome outcome;
    EXPECT_EQ(CalcWelded(*beam, DefaultPlates, outcome), WeldedResult::Done);
    EXPECT_EQ(outcome.DeflectionRatio, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(outcome.SectionPasses);
}

} // namespace
} // namespace ferun
