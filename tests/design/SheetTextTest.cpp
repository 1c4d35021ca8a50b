/*
 * Checks the calculation sheet text that sectionCalculation builds from a SheetSection: the
 * section title, the property line, the numbered checks with their flags, the load lines and the
 * conclusion. The fixture fills the outcome by hand with profile 33 figures, so the beam supplies
 * only the span, and the outcome need not agree with its load. Numbers are written with the
 * decimal separator passed in. nonZeroRows is checked for the rows it drops.
 */
#include "SheetText.h"

#include "../model/Beams.h"
#include "SectionCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace ferun {
namespace {

using testing_beams::analysedBeam;

// Profile 33 of ГОСТ 8239-89 under a design moment of 118.40 kN·m and a shear of 52.62 kN.
SheetSection profile33()
{
    SheetSection s;
    s.catalogue = "Двутавры ГОСТ 8239-89";
    TS& p = s.outcome.CurrentSection;
    p.Name = "33";
    p.A = 53.8f;
    p.q = 42.2f;
    p.Jx = 9840;
    p.Wx = 597;
    p.Sx = 339;
    p.h = 330;
    p.t = 7;
    s.outcome.DesignM = 118.40;
    s.outcome.DesignQ = 52.62;
    // σ = 1000·118.40/597 = 198.32 MPa and τ = 100·52.62·339/(9840·7) = 25.90 MPa, the figures the
    // expected text repeats.
    s.outcome.SectionSigma = 1000 * 118.40 / 597.0;
    s.outcome.SectionTau = 100 * 52.62 * 339 / (9840.0 * 7);
    s.outcome.EstimateRatio = s.outcome.DeflectionRatio = 229;
    // The fields are known, deflection 41.2 mm, position 4500.4 mm and ratio 218. L/218 fails
    // L/250, which puts the warning into each conclusion below that keeps these figures.
    s.outcome.Exact = {true, 41.2, 4500.4, 218};
    s.outcome.SectionPasses = false;
    return s;
}

// Only the 9000 mm span is read from this beam; L/250 gives the 36 mm limit.
std::unique_ptr<BeamModel> nineMetres() { return analysedBeam({.stretches = {{"11.69", 0, 9000}}}, 9000); }

TEST(SectionCalculation, EachCheckWithItsNumbersAdmissibleValueVerdictAndUtilisation)
{
    const auto beam = nineMetres();
    const SectionCalculation c = sectionCalculation(*beam, profile33(), ",");
    EXPECT_EQ(c.section, "Профиль 33 из сортамента «Двутавры ГОСТ 8239-89»");
    EXPECT_EQ(c.properties, "h = 330 мм;  t = 7,0 мм;  A = 53,80 см²;  q = 42,20 кг/м;  Jx = 9840,0 см⁴;  "
                            "Wx = 597,0 см³;  Sx = 339,00 см³");
    ASSERT_EQ(c.checks.size(), 4u);
    // Utilisation of the strength checks is 198.32/218.50 ≈ 91 % and 25.90/126.73 ≈ 20 %. The
    // deflection percentages follow the ratio: 250/229 ≈ 109 % and 250/218 ≈ 115 %, not
    // 41.20/36.00 ≈ 114 %.
    EXPECT_EQ(c.checks[0].text, "1. Прочность по нормальным напряжениям: σ = M / Wx = 118,40·10³ / 597,0 = 198,32 МПа "
                                "< Ry·γc = 230·0,95 = 218,50 МПа — выполняется (91 %)");
    EXPECT_EQ(c.checks[1].text, "2. Прочность по касательным напряжениям: τ = Q·Sx / (Jx·t) = 52,62·10²·339,00 / "
                                "(9840,0·7,0) = 25,90 МПа < 0,58·Ry·γc = 0,58·230·0,95 = 126,73 МПа — выполняется (20 %)");
    EXPECT_EQ(c.checks[2].text, "3. Прогиб (оценка по напряжению): f = σ·L² / (5·E·h·γf) = 198,32·9000² / "
                                "(5·206000·330·1,2) = 39,38 мм = L/229 ≥ L/250 = 36,00 мм — не выполняется (109 %)");
    // Without ExactDeflection the estimate decides and the exact check is for reference only. The
    // conclusion still warns, because the exact ratio 218 is below 250.
    EXPECT_TRUE(c.checks[2].decides);
    EXPECT_EQ(c.checks[3].text, "4. Прогиб точный: упругая линия E·Jx·w″ = −M от нормативных нагрузок (расчетные / "
                                "1,2), E = 206000 МПа: f = 41,20 мм при x = 4500 мм = L/218 ≥ L/250 = 36,00 мм — "
                                "не выполняется (115 %); справочно, решает оценка");
    EXPECT_FALSE(c.checks[3].decides);
    EXPECT_EQ(c.conclusion, "Профиль 33 НЕ ПРОХОДИТ: не выполняются проверки — прогиб. Внимание: точный прогиб "
                            "больше допустимого — включите «Точный прогиб».");
}

TEST(SectionCalculation, ConclusionNamesTheDecidingChecksOnly)
{
    const auto beam = nineMetres();
    SheetSection s = profile33();
    // With ExactDeflection on, the roles of the two deflection checks swap. A σ of 230 exceeds
    // 218.50, so the conclusion names strength and the deciding deflection once each.
    s.outcome.Options.ExactDeflection = true;
    s.outcome.SectionSigma = 230;
    const SectionCalculation c = sectionCalculation(*beam, s, ".");
    EXPECT_FALSE(c.checks[0].holds);
    EXPECT_FALSE(c.checks[2].decides);
    EXPECT_TRUE(c.checks[3].decides);
    EXPECT_NE(c.checks[2].text.find("справочно, решает точный прогиб"), std::string::npos);
    EXPECT_EQ(c.conclusion, "Профиль 33 НЕ ПРОХОДИТ: не выполняются проверки — прочность по нормальным "
                            "напряжениям, прогиб.");

    // A passing profile whose exact ratio 300 meets L/250 gets the plain acceptance with no
    // warning.
    s.outcome.SectionPasses = true;
    s.outcome.Exact.Ratio = 300;
    s.outcome.SectionSigma = 150;
    EXPECT_EQ(sectionCalculation(*beam, s, ".").conclusion,
              "Принят профиль 33 из сортамента «Двутавры ГОСТ 8239-89».");
}

TEST(SectionCalculation, WeldedSectionAndOwnWeight)
{
    const auto beam = nineMetres();
    SheetSection s = profile33();
    // Clearing the catalogue and giving plates switches the title and the conclusion to the plate
    // sizes.
    s.catalogue.clear();
    s.plates = WeldedPlates{200, 10, 380, 6};
    s.outcome.CurrentSection.Name = WeldedSectionName;
    s.outcome.CurrentSection.q = 0;
    s.outcome.CurrentSection.A = 62.8f;
    s.outcome.SectionPasses = true;
    s.outcome.Options.SelfWeight = true;
    s.outcome.SelfWeightMass = 7850 * 62.8e-4;
    s.outcome.SelfWeight = 1.05 * 9.80665e-3 * s.outcome.SelfWeightMass;
    const SectionCalculation c = sectionCalculation(*beam, s, ",");
    EXPECT_EQ(c.section, "Сварной двутавр: полки bf × tf = 200 × 10 мм, стенка hw × tw = 380 × 6 мм");
    // The property line takes the mass from SelfWeightMass, 49.30 kg/m, even though the record's q
    // is zero.
    EXPECT_NE(c.properties.find("q = 49,30 кг/м"), std::string::npos) << c.properties;
    // With own weight on, a line for g comes before the design forces: 1.05·9.80665e-3·49.30 ≈
    // 0.51 kN/m.
    ASSERT_EQ(c.loads.size(), 2u);
    EXPECT_EQ(c.loads[0], "Собственный вес: g = 1,05·9,80665·10⁻³·q = 1,05·9,80665·10⁻³·49,30 = 0,51 кН/м, "
                          "равномерно по всему пролету (коэффициент надежности по нагрузке 1,05)");
    EXPECT_EQ(c.loads[1], "Расчетные усилия (наибольшие по модулю, с собственным весом): M = 118,40 кН·м;  Q = 52,62 кН");
    EXPECT_EQ(c.conclusion, "Принято сечение: сварной двутавр, полки 200 × 10 мм, стенка 380 × 6 мм. Внимание: "
                            "точный прогиб больше допустимого — включите «Точный прогиб».")
        << "the fixture's exact deflection is L/218";
}

TEST(NonZeroRows, LeavesOutRowsThatCarryNothing)
{
    const TableRows rows = {{"1", "10", "3000"}, {"2", "0", "0"}, {"3", "0,0", "100"}, {"4", "-2,5", "10"},
                            {"5", "x", "1"},     {"6", "", "0"}};
    // Only the value cell decides. Rows 2 and 3 read as zero with "," as the separator and are
    // dropped, even though row 3 holds 100 in its last cell. Row 5, which cannot be read, stays,
    // and so does row 6, whose value is empty.
    const ShownRows shown = nonZeroRows(rows, ",");
    EXPECT_EQ(shown.zeroRows, 2);
    ASSERT_EQ(shown.rows.size(), 4u);
    EXPECT_EQ(shown.rows[1][0], "4");
    EXPECT_EQ(shown.rows[2][0], "5") << "an unreadable value is shown as typed";
}

} // namespace
} // namespace ferun
