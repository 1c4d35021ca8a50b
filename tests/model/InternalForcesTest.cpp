/*
 * Checks ShearAt and MomentAt on beams that analysedBeam builds from force, moment and stretch
 * tables, against values worked by hand. The expected values are those of a 6 m span with
 * reactions from statics, so shear and moment are in kN and kN·m, and positions are in mm. Further
 * tests cover the zero returned while results are stale, loads on the supports, the arm of a force
 * at its own section, and zero-length stretches.
 */
#include "InternalForces.h"

#include "Beams.h"

#include <gtest/gtest.h>

namespace ferun {
namespace {

using testing_beams::analysedBeam;
using testing_beams::Loads;

constexpr double Tol = 1e-9;

TEST(InternalForces, WorkedValuesForAForceAtMidspan)
{
    // 10 kN at midspan: RA = RB = 5, so shear is 5 left of the force and -5 at it (a force counts
    // at its own section); the moment is 5 × 3 m = 15.
    const auto beam = analysedBeam({.forces = {{"10", 3000}}});
    EXPECT_DOUBLE_EQ(ShearAt(*beam, 2999), 5.0);
    EXPECT_DOUBLE_EQ(ShearAt(*beam, 3000), -5.0);
    EXPECT_NEAR(ShearAt(*beam, 6000), 0.0, Tol);
    EXPECT_DOUBLE_EQ(MomentAt(*beam, 3000), 15.0);
    EXPECT_DOUBLE_EQ(ShearAt(*beam, 2999.9), 5.0) << "just left of the force";
}

TEST(InternalForces, WorkedValuesForAFullLengthLoad)
{
    // 10 kN/m over 6 m is 60 kN, so RA = 30. The midspan moment is qL²/8 = 10 × 36 / 8 = 45.
    const auto beam = analysedBeam({.stretches = {{"10", 0, 6000}}});
    EXPECT_DOUBLE_EQ(ShearAt(*beam, 0), 30.0);
    EXPECT_NEAR(ShearAt(*beam, 3000), 0.0, Tol);
    EXPECT_DOUBLE_EQ(MomentAt(*beam, 3000), 45.0);
    EXPECT_NEAR(MomentAt(*beam, 6000), 0.0, Tol);
}

TEST(InternalForces, WorkedValuesForAConcentratedMoment)
{
    // 12 kN·m at 2 m gives reactions of 12 / 6 = 2 kN of opposite sign, so shear is -2 everywhere.
    // The moment is -2 × 1.999 = -3.998 left of it and -4 + 12 = 8 at it.
    const auto beam = analysedBeam({.moments = {{"12", 2000}}});
    for (double x : {0.0, 1999.0, 2000.0, 5999.9})
        EXPECT_DOUBLE_EQ(ShearAt(*beam, x), -2.0) << x;
    EXPECT_NEAR(MomentAt(*beam, 1999), -3.998, Tol);
    EXPECT_DOUBLE_EQ(MomentAt(*beam, 2000), 8.0);
}

TEST(InternalForces, ZeroUntilTheResultsBelongToTheLoads)
{
    auto beam = analysedBeam({.forces = {{"10", 3000}}});
    beam->Results.CalcDone = false; // as after a new table reading; RA and RB keep old values
    for (double x : {0.0, 2999.0, 3000.0, 6000.0}) {
        EXPECT_EQ(ShearAt(*beam, x), 0.0);
        EXPECT_EQ(MomentAt(*beam, x), 0.0);
    }
}

TEST(InternalForces, LoadsAtTheEndsOfTheBeam)
{
    // The two moments at 0 add to 3 - 1 = 2, which is the moment at section 0.
    const auto beam = analysedBeam({.forces = {{"4", 0}, {"6", 6000}}, .moments = {{"3", 0}, {"-1", 0}}});
    EXPECT_NEAR(ShearAt(*beam, 0), beam->Results.RA - 4.0, Tol) << "a force at 0 acts at section 0";
    EXPECT_NEAR(ShearAt(*beam, 6000), 0.0, Tol) << "the right reaction closes the shear";
    EXPECT_NEAR(ShearAt(*beam, 5999.9), beam->Results.RA - 4.0, Tol);
    EXPECT_DOUBLE_EQ(MomentAt(*beam, 0), 2.0) << "the moments placed at 0";
    EXPECT_NEAR(MomentAt(*beam, 6000), 0.0, Tol);
}

TEST(InternalForces, AForceHasNoArmAtItsSectionAMomentActsThere)
{
    // At 3000 the force has zero arm and is absent. At 4000 the moment of 5 at that section
    // counts.
    const auto beam = analysedBeam({.forces = {{"10", 3000}}, .moments = {{"5", 4000}}});
    const double ra = beam->Results.RA;
    EXPECT_NEAR(MomentAt(*beam, 3000), ra * 3.0, Tol);
    EXPECT_NEAR(MomentAt(*beam, 3999), ra * 3.999 - 10 * 0.999, Tol);
    EXPECT_NEAR(MomentAt(*beam, 4000), ra * 4.0 - 10.0 + 5.0, Tol);
}

TEST(InternalForces, AStretchCountsWholeFromItsEndOnAndNothingWhenEmpty)
{
    const auto beam = analysedBeam({.stretches = {{"6", 1000, 3000}}});
    const double ra = beam->Results.RA; // 6 kN/m over 2 m centred at 2 m: RA = 12 * 4 / 6
    EXPECT_DOUBLE_EQ(ra, 8.0);
    EXPECT_NEAR(ShearAt(*beam, 3000), ra - 12.0, Tol);
    EXPECT_NEAR(ShearAt(*beam, 3001), ra - 12.0, Tol);
    // Half the stretch, 6 kN/m over 1 m, is loaded at 2000.
    EXPECT_NEAR(ShearAt(*beam, 2000), ra - 6.0, Tol);
    EXPECT_NEAR(MomentAt(*beam, 3000), ra * 3.0 - 12.0 * 1.0, Tol);
    EXPECT_NEAR(MomentAt(*beam, 3000.5), ra * 3.0005 - 12.0 * 1.0005, Tol);

    // A stretch from 2000 to 2000 has zero length and changes no value, whatever its intensity.
    const auto withEmpty = analysedBeam({.stretches = {{"6", 1000, 3000}, {"50", 2000, 2000}}});
    for (double x : {0.0, 1999.0, 2000.0, 2500.0, 6000.0}) {
        EXPECT_DOUBLE_EQ(ShearAt(*withEmpty, x), ShearAt(*beam, x)) << x;
        EXPECT_DOUBLE_EQ(MomentAt(*withEmpty, x), MomentAt(*beam, x)) << x;
    }
}

} // namespace
} // namespace ferun
