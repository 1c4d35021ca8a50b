/*
 * Checks how the section options change the profile picked from the hot-rolled I-beam catalogue
 * and the figures kept in the outcome. Each test builds an analysed beam and reads the catalogue
 * file. It then runs CalcElement, CheckProfile or CalcWelded with a SectionOptions value and
 * compares the outcome with values worked from beam formulas. With no options set, the outcome
 * must equal what ComputeDesignForces and CheckSectionStresses give on their own.
 */
#include "SectionJudge.h"

#include "../model/Beams.h"
#include "Assortment.h"
#include "WeldedSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace ferun {
namespace {

using testing_beams::analysedBeam;

// Reads the catalogue file as raw bytes and parses it with a callback that drops every message. A
// failed parse marks the test failed and yields an empty list, so a later named lookup throws
// instead of reading an empty optional.
TSort gost8239()
{
    std::ifstream in(FERUN_SOURCE_DIR "/resources/Sortament/01_dvutavr_gost_8239_89.srt", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto reading = readAssortment(bytes, "01_dvutavr_gost_8239_89.srt", [](const std::string&) {});
    EXPECT_TRUE(reading.sort.has_value());
    return reading.sort ? reading.sort->Items : TSort{};
}

// Returns the first profile whose name matches exactly; an absent name throws, which fails the
// calling test.
const TS& named(const TSort& profiles, const std::string& name)
{
    for (const TS& s : profiles)
        if (s.Name == name)
            return s;
    throw std::runtime_error("no profile " + name);
}

// A 9 m beam under 10.4 kN/m: the estimate passes profile 33 with 1/257, the elastic line gives
// 5·q·L⁴/(384·E·Jx) = 36.53 mm = 1/246, which fails 1/250.
std::unique_ptr<BeamModel> nineMetreBeam() { return analysedBeam({.stretches = {{"10.4", 0, 9000}}}, 9000); }

// Gives the midspan deflection in mm of a simply supported span under uniform load: q in kN/m
// equals N/mm, the span is in mm, and the factor 1e4 turns Jx from cm⁴ into mm⁴.
double uniformDeflection(double q, double span, double jx)
{
    return 5 * q * std::pow(span, 4) / (384 * ElasticModulus * jx * 1e4);
}

TEST(SectionOptions, WhatEachOptionSelectsForTheNineMetreBeam)
{
    const auto beam = nineMetreBeam();
    const TSort profiles = gost8239();
    struct Case {
        const char* name;
        SectionOptions options;
        const char* chosen;
        std::int32_t ratio;
    };
    // A ratio of zero leaves DeflectionRatio unchecked for that case.
    const Case cases[] = {
        {"specified check", {}, "33", 257},
        {"exact deflection", {.ExactDeflection = true}, "36", 335},
        // The weight of 33 (42.2 kg/m, 0.43 kN/m) raises σ so that the estimate gives 1/247.
        {"own weight", {.SelfWeight = true}, "36", 0},
        {"both", {.ExactDeflection = true, .SelfWeight = true}, "36", 0},
    };
    for (const Case& c : cases) {
        TSectionOutcome outcome;
        ASSERT_EQ(CalcElement(*beam, profiles, false, outcome, c.options), SectionCommandResult::Done) << c.name;
        EXPECT_EQ(outcome.CurrentSection.Name, c.chosen) << c.name;
        if (c.ratio) {
            EXPECT_EQ(outcome.DeflectionRatio, c.ratio) << c.name;
        }
        EXPECT_TRUE(outcome.Exact.Known) << c.name << ": the warning needs the exact figures";
    }
}

TEST(SectionOptions, ExactFiguresAreKeptBesideTheEstimate)
{
    const auto beam = nineMetreBeam();
    TSectionOutcome outcome;
    ASSERT_EQ(CheckProfile(*beam, gost8239(), "33", outcome), SectionCommandResult::Done);
    EXPECT_TRUE(outcome.SectionPasses) << "the specified check still passes 33";
    EXPECT_EQ(outcome.DeflectionRatio, 257);
    EXPECT_EQ(outcome.EstimateRatio, 257);
    // The exact deflection comes from the normative load, the design 10.4 kN/m divided by 1.2, and
    // its largest value lies at midspan, 4500 mm.
    EXPECT_NEAR(outcome.Exact.F, uniformDeflection(10.4 / 1.2, 9000, 9840), 1e-9);
    EXPECT_NEAR(outcome.Exact.X, 4500, 1e-6);
    EXPECT_EQ(outcome.Exact.Ratio, 246);

    // The same outcome is filled again. With ExactDeflection the verdict and DeflectionRatio
    // follow the exact 1/246, while EstimateRatio keeps the estimate's 257.
    ASSERT_EQ(CheckProfile(*beam, gost8239(), "33", outcome, {.ExactDeflection = true}), SectionCommandResult::Done);
    EXPECT_FALSE(outcome.SectionPasses) << "judged by the exact deflection";
    EXPECT_EQ(outcome.DeflectionRatio, 246);
    EXPECT_EQ(outcome.EstimateRatio, 257);
}

TEST(SectionOptions, OwnWeightEntersForcesStressesAndTheExactDeflection)
{
    const auto beam = nineMetreBeam();
    const TSort profiles = gost8239();
    const TS& p36 = named(profiles, "36");
    TSectionOutcome outcome;
    ASSERT_EQ(CheckProfile(*beam, profiles, "36", outcome, {.ExactDeflection = true, .SelfWeight = true}),
              SectionCommandResult::Done);
    // Turns kg/m into kN/m with the factor 1.05: 48.6 kg/m gives about 0.500 kN/m.
    const double g = 1.05 * 9.80665e-3 * static_cast<double>(p36.q); // 48.6 kg/m as a 32-bit float
    EXPECT_NEAR(outcome.SelfWeight, g, 1e-6);
    EXPECT_NEAR(outcome.SelfWeightMass, 48.6, 1e-5);
    // Total uniform load on a 9 m simple span: M = qL²/8 = (10.4 + 0.50)·81/8 ≈ 110.4 kN·m and Q =
    // qL/2.
    EXPECT_NEAR(outcome.DesignM, (10.4 + g) * 81 / 8, 1e-9);
    EXPECT_NEAR(outcome.DesignQ, (10.4 + g) * 9 / 2, 1e-9);
    // 1000·M/Wx turns kN·m over cm³ into MPa; 100·Q·Sx/(Jx·t) does the same for kN, cm³, cm⁴ and
    // mm.
    EXPECT_NEAR(outcome.SectionSigma, 1000 * outcome.DesignM / p36.Wx, 1e-9);
    EXPECT_NEAR(outcome.SectionTau, 100 * outcome.DesignQ * p36.Sx / (double(p36.Jx) * p36.t), 1e-9);
    // Each part is taken back to its normative value: the design load is divided by 1.2 and the
    // own weight by 1.05.
    const double f = uniformDeflection(10.4 / 1.2 + g / 1.05, 9000, p36.Jx);
    EXPECT_NEAR(outcome.Exact.F, f, 1e-9);
    EXPECT_EQ(outcome.DeflectionRatio, spanRatio(9000, f));
}

TEST(SectionOptions, OwnWeightOfAWeldedSectionComesFromItsArea)
{
    const auto beam = nineMetreBeam();
    TSectionOutcome outcome;
    TS computed;
    ASSERT_EQ(CalcWelded(*beam, WeldedPlates{200, 10, 380, 6}, outcome, &computed, {.SelfWeight = true}),
              WeldedResult::Done);
    EXPECT_EQ(computed.q, 0.0f) << "the welded record keeps q at zero";
    // The welded record has no mass per metre, so the mass comes from the area: 7850 times 62.8e-4
    // m² is 49.30 kg/m.
    EXPECT_NEAR(outcome.SelfWeightMass, 7850 * 62.8e-4, 1e-4);
    EXPECT_NEAR(outcome.DesignM, (10.4 + outcome.SelfWeight) * 81 / 8, 1e-9);
}

TEST(SectionOptions, OffTheOutcomeIsTheSpecifiedOne)
{
    // Shear governs nowhere near here; a force and a moment make the extremes lie at points.
    const auto beam = analysedBeam({.forces = {{"40", 2500}}, .moments = {{"15", 4000}}});
    const TSort profiles = gost8239();
    TSectionOutcome plain, judged;
    ASSERT_EQ(CalcElement(*beam, profiles, false, plain), SectionCommandResult::Done);
    // Repeats the plain check step by step on the profile CalcElement chose; every figure must
    // match exactly, and no own weight may enter.
    ComputeDesignForces(*beam, judged);
    const StressCheck check = CheckSectionStresses(*beam, judged, plain.CurrentSection);
    EXPECT_EQ(plain.SectionSigma, check.sigma);
    EXPECT_EQ(plain.SectionTau, check.tau);
    EXPECT_EQ(plain.DeflectionRatio, check.n);
    EXPECT_EQ(plain.DesignM, judged.DesignM);
    EXPECT_EQ(plain.SelfWeight, 0.0);
}

} // namespace
} // namespace ferun
