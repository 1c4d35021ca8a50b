/*
 * Checks the text report for one analysed beam. reportLines builds the lines from a BeamModel, a
 * TSectionOutcome, a calculation number, the reduced-catalogue flag and a decimal separator.
 * deflectionWarning returns an optional note comparing the estimated and exact deflections, and
 * reportFileBytes turns lines into file bytes. Most tests start from smallBeam and selected, whose
 * full report is WholeReport, and overwrite only the lines their changed input should affect, so
 * each test shows exactly what that input alters.
 */
#include "ReportText.h"

#include "../model/Beams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ferun {
namespace {

using testing_beams::analysedBeam;
using Lines = std::vector<std::string>;

// 10 kN at mid-span and 2 kN/m over the whole 6 m: RA = RB = 11 kN, shear +11 at 0 and -10.998
// at 5999 mm, moment 24 kN·m at 3000 mm; no negative moment (the minimum stays at 0 mm).
std::unique_ptr<BeamModel> smallBeam()
{
    return analysedBeam({.forces = {{"10", 3000}}, .stretches = {{"2", 0, 6000}}});
}

// A passing result. Sigma 200 against Ry × GammaC = 230 × 0.95 = 218.5 leaves (218.5 − 200) /
// 218.5 = 8.5 % underload. Tau 46.67 against 0.58 × 218.5 = 126.73 leaves 63.2 %. Ratio 206 gives
// the deflection 6000 / 206 = 29.13 mm.
TSectionOutcome selected()
{
    TSectionOutcome o;
    o.CurrentSection.Name = "20Б1";
    o.CurrentSection.Jx = 1943;
    o.CurrentSection.Jy = 142;
    o.CurrentSection.Wx = 194;
    o.CurrentSection.Sx = 110;
    o.CurrentSection.A = 28.49f;
    o.SectionPasses = true;
    o.SectionSigma = 200;
    o.SectionTau = 140.0 / 3.0;
    o.DeflectionRatio = 206;
    return o;
}

// Entries 19–20 and 22–23 hold the shear and moment extremes, 32–33 the stresses and 35 the
// deflection, and the tests below overwrite entries by these indexes. The negative shear prints as
// -11.00 because -10.998 is rounded to two decimals.
const Lines WholeReport = {
    "************************************************************",
    "",
    "Расчет номер 1 однопролетной статически определимой балки...20Б1",
    "",
    "Балка пролетом L=6000 мм загружена:",
    "Сосредоточенными силами:",
    "1\t10.00 кН\t3000 мм",
    "",
    "Распределенными нагрузками:",
    "1\t2.00 кН/м\t0 мм\t6000 мм",
    "",
    "Исходные данные:",
    "\tМаксимальный прогиб составляет 1/250 пролета балки",
    "\tРасчетное сопротивление стали Ry=230.00 МПа",
    "\tКоэффициент условия работы 0.95",
    "\tКоэффициент надежности по нагрузке 1.20",
    "",
    "Результаты расчета:",
    "Поперечная сила максимальная:",
    "\tположительная:\t11.00 Кн\tпри 0 мм",
    "\tотрицательная:\t-11.00 Кн\tпри 5999 мм",
    "Изгибающий момент максимальный:",
    "\tположительный:\t24.00 Кн*м\tпри 3000 мм",
    "\tотрицательный:\t0.00 Кн*м\tпри 0 мм",
    "",
    "Подобрано сечение балки из полного сортамента - 20Б1",
    "Характеристики сечения:",
    "\tJx=1943.00 см4\t\tJy=142.00 см4",
    "\tWx=194.00 см3\t\tSx=110.00 см3",
    "\tA=28.49 см2",
    "",
    "Напряжения в балке:",
    "\tнормальное:\t200.00 МПа;\tнедонапряжение 8.5 %",
    "\tкасательное:\t46.67 МПа;\tнедонапряжение 63.2 %",
    "",
    "Прогиб балки составляет 29.13 мм или 1/206 пролета.",
    "",
};

void expectLines(const Lines& actual, const Lines& expected)
{
    // Compares the shared prefix line by line and then the sizes, so a missing or extra line shows
    // as shifted mismatches plus a size failure, without reading past either vector.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    EXPECT_EQ(actual.size(), expected.size());
}

// The lines from the one equal to `first` on, `count` of them.
Lines linesFrom(const Lines& lines, const std::string& first, std::size_t count)
{
    const auto at = std::find(lines.begin(), lines.end(), first);
    // If the first line is missing, a failure is recorded, available becomes zero and the result
    // is empty; a count larger than what is left is clipped to the lines that remain.
    EXPECT_NE(at, lines.end()) << first;
    const auto available = static_cast<std::size_t>(lines.end() - at);
    return Lines(at, at + static_cast<std::ptrdiff_t>(std::min(count, available)));
}

TEST(ReportLines, TheWholeFirstReport)
{
    const auto beam = smallBeam();
    expectLines(reportLines(*beam, selected(), 1, false, "."), WholeReport);
}

TEST(ReportLines, MomentsComeBetweenForcesAndDistributedLoads)
{
    const auto beam = analysedBeam(
        {.forces = {{"10", 3000}, {"4.5", 4000}}, .moments = {{"-2.25", 1000}}, .stretches = {{"2", 0, 6000}}});
    // The calculation number 3 appears in the title, and the torque moments are listed between the
    // forces and the distributed loads, each block closed by a blank line.
    const Lines lines = reportLines(*beam, selected(), 3, false, ".");
    EXPECT_EQ(lines[2], "Расчет номер 3 однопролетной статически определимой балки...20Б1");
    expectLines(linesFrom(lines, "Сосредоточенными силами:", 10),
                {"Сосредоточенными силами:", "1\t10.00 кН\t3000 мм", "2\t4.50 кН\t4000 мм", "", "Крутящими моментами:",
                 "1\t-2.25 кН*м\t1000 мм", "", "Распределенными нагрузками:", "1\t2.00 кН/м\t0 мм\t6000 мм", ""});
}

TEST(ReportLines, OnlyTheLoadKindsPresentAreListed)
{
    // With moments only, the force and distributed-load headings are left out, and a single blank
    // line separates the loading heading from the moment block.
    const auto beam = analysedBeam({.moments = {{"6", 2000}}});
    const Lines lines = reportLines(*beam, selected(), 1, false, ".");
    expectLines(linesFrom(lines, "Балка пролетом L=6000 мм загружена:", 6),
                {"Балка пролетом L=6000 мм загружена:", "", "Крутящими моментами:", "1\t6.00 кН*м\t2000 мм", "",
                 "Исходные данные:"});
}

TEST(ReportLines, TheUsersDecimalsApplyToLoadsExtremesAndStressesOnly)
{
    auto beam = smallBeam();
    // NumFormat is a printf format, and %1.3f shows the negative shear as -10.998 instead of
    // -11.00. The design parameters, section properties and the deflection line keep two decimals.
    beam->Params.NumFormat = "%1.3f";
    const Lines lines = reportLines(*beam, selected(), 1, false, ".");
    Lines expected = WholeReport;
    expected[6] = "1\t10.000 кН\t3000 мм";
    expected[9] = "1\t2.000 кН/м\t0 мм\t6000 мм";
    expected[19] = "\tположительная:\t11.000 Кн\tпри 0 мм";
    expected[20] = "\tотрицательная:\t-10.998 Кн\tпри 5999 мм";
    expected[22] = "\tположительный:\t24.000 Кн*м\tпри 3000 мм";
    expected[23] = "\tотрицательный:\t0.000 Кн*м\tпри 0 мм";
    expected[32] = "\tнормальное:\t200.000 МПа;\tнедонапряжение 8.5 %";
    expected[33] = "\tкасательное:\t46.667 МПа;\tнедонапряжение 63.2 %";
    expectLines(lines, expected);
}

TEST(ReportLines, TheCommaSeparatorAndTheReducedCatalogue)
{
    const auto beam = smallBeam();
    // The comma replaces the point in every decimal figure, the underload percentages included,
    // while millimetre positions and 1/206 stay as they are; the reduced flag changes only the
    // wording of the selection line.
    const Lines lines = reportLines(*beam, selected(), 1, true, ",");
    Lines expected = WholeReport;
    for (const auto& [index, text] : std::vector<std::pair<std::size_t, std::string>>{
             {6, "1\t10,00 кН\t3000 мм"},
             {9, "1\t2,00 кН/м\t0 мм\t6000 мм"},
             {13, "\tРасчетное сопротивление стали Ry=230,00 МПа"},
             {14, "\tКоэффициент условия работы 0,95"},
             {15, "\tКоэффициент надежности по нагрузке 1,20"},
             {19, "\tположительная:\t11,00 Кн\tпри 0 мм"},
             {20, "\tотрицательная:\t-11,00 Кн\tпри 5999 мм"},
             {22, "\tположительный:\t24,00 Кн*м\tпри 3000 мм"},
             {23, "\tотрицательный:\t0,00 Кн*м\tпри 0 мм"},
             {25, "Подобрано сечение балки из сокращенного сортамента - 20Б1"},
             {27, "\tJx=1943,00 см4\t\tJy=142,00 см4"},
             {28, "\tWx=194,00 см3\t\tSx=110,00 см3"},
             {29, "\tA=28,49 см2"},
             {32, "\tнормальное:\t200,00 МПа;\tнедонапряжение 8,5 %"},
             {33, "\tкасательное:\t46,67 МПа;\tнедонапряжение 63,2 %"},
             {35, "Прогиб балки составляет 29,13 мм или 1/206 пролета."}})
        expected[index] = text;
    expectLines(lines, expected);
}

TEST(ReportLines, AFailingProfileShowsItsStressesWithoutReserves)
{
    const auto beam = smallBeam();
    TSectionOutcome o = selected();
    o.SectionPasses = false;
    const Lines lines = reportLines(*beam, o, 2, false, ".");
    // A failing profile keeps the lines up to the negative moment. A single not-passing line
    // replaces the blank, the selection heading and the section properties, and the stresses are
    // printed without underload percentages.
    Lines expected(WholeReport.begin(), WholeReport.begin() + 24);
    expected[2] = "Расчет номер 2 однопролетной статически определимой балки...20Б1";
    for (const char* line :
         {"Профиль 20Б1 НЕ ПРОХОДИТ...", "", "Напряжения в балке:", "\tнормальное:\t200.00 МПа",
          "\tкасательное:\t46.67 МПа", "", "Прогиб балки составляет 29.13 мм или 1/206 пролета.", ""})
        expected.emplace_back(line);
    expectLines(lines, expected);
}

TEST(ReportLines, DeflectionLineOnlyForARatioAboveOne)
{
    const auto beam = smallBeam();
    TSectionOutcome o = selected();
    const Lines upToStresses(WholeReport.begin(), WholeReport.begin() + 34);
    // Ratios of 1, zero and below drop the deflection line and its blank, leaving the 34 lines up
    // to the blank after the stresses. Ratio 2 is the smallest that prints, as 6000 / 2 = 3000.00
    // mm.
    for (const std::int32_t ratio : {1, 0, -5}) {
        o.DeflectionRatio = ratio;
        expectLines(reportLines(*beam, o, 1, false, "."), upToStresses);
    }
    o.DeflectionRatio = 2;
    const Lines lines = reportLines(*beam, o, 1, false, ".");
    ASSERT_EQ(lines.size(), WholeReport.size());
    EXPECT_EQ(lines[35], "Прогиб балки составляет 3000.00 мм или 1/2 пролета.");
}

TEST(ReportLines, FiguresBesideTheSpecifiedCheckChangeNothingWhileTheOptionsAreOff)
{
    const auto beam = smallBeam();
    TSectionOutcome o = selected();
    // With Options at their defaults, the estimate, the exact deflection and the own-weight
    // figures leave the report identical to WholeReport.
    o.EstimateRatio = 206;
    o.Exact = {true, 31.5, 2900.25, 190};
    o.SelfWeight = 0.3;
    o.SelfWeightMass = 22.4;
    expectLines(reportLines(*beam, o, 1, false, "."), WholeReport);
}

TEST(ReportLines, OwnWeightAndExactDeflectionAddOneLineEach)
{
    const auto beam = smallBeam();
    TSectionOutcome o = selected();
    // Own weight 1.05 × 9.80665e-3 × 22.4 = 0.2307 kN/m prints as 0,23. The exact figures (known,
    // 31.5 mm, x 2999.5, ratio 190) replace the specified deflection and add a method line whose x
    // rounds to 3000.
    o.Options = {.ExactDeflection = true, .SelfWeight = true};
    o.CurrentSection.q = 22.4f;
    o.SelfWeight = 1.05 * 9.80665e-3 * 22.4;
    o.SelfWeightMass = 22.4;
    o.EstimateRatio = 206;
    o.Exact = {true, 31.5, 2999.5, 190};
    o.DeflectionRatio = 190;
    const Lines lines = reportLines(*beam, o, 1, false, ",");
    expectLines(linesFrom(lines, "1\t2,00 кН/м\t0 мм\t6000 мм", 4),
                {"1\t2,00 кН/м\t0 мм\t6000 мм", "",
                 "Собственный вес балки: g=1,05*9,80665E-3*q=0,23 кН/м при q=22,40 кг/м, 1,05 - коэффициент "
                 "надежности по нагрузке для стальных конструкций",
                 ""});
    EXPECT_EQ(lines[lines.size() - 4], "");
    EXPECT_EQ(lines[lines.size() - 3], "Прогиб балки составляет 31,50 мм или 1/190 пролета.");
    EXPECT_EQ(lines[lines.size() - 2],
              "\tТочный прогиб: двойное интегрирование M/(E*Jx), E=206000 МПа, нагрузки нормативные (расчетные / "
              "1,20, собственный вес g / 1,05); наибольший прогиб при x=3000 мм.");
    EXPECT_EQ(lines.back(), "");
    // The three extra lines are the own-weight line, its blank, and the exact-method line.
    EXPECT_EQ(lines.size(), WholeReport.size() + 3);

    // A welded section has no catalogue mass: its own weight comes from the area.
    o.CurrentSection.q = 0;
    o.Options.ExactDeflection = false;
    // With q zero, the note names the area formula, but the figures are still the stored
    // SelfWeight and SelfWeightMass: 22.40 is printed, not 7850 × 28.49e-4 = 22.36. Without the
    // exact option, the deflection line goes back to 6000 / 190 = 31.58 mm.
    const Lines welded = reportLines(*beam, o, 1, false, ".");
    EXPECT_NE(std::find(welded.begin(), welded.end(),
                        "Собственный вес балки: g=1.05*9.80665E-3*q=0.23 кН/м при q=22.40 кг/м (7850 кг/м3 * A), 1.05 "
                        "- коэффициент надежности по нагрузке для стальных конструкций"),
              welded.end());
    EXPECT_EQ(welded[welded.size() - 2], "Прогиб балки составляет 31.58 мм или 1/190 пролета.")
        << "without the exact option the line stays the specified one";
}

TEST(DeflectionWarning, OnlyWhenTheEstimatePassesAndTheExactValueFails)
{
    const auto beam = smallBeam(); // admissible 1/250
    struct Case {
        const char* name;
        std::int32_t estimate, exact;
        bool exactOption, known, warns;
    };
    // The admissible ratio is 250 and the comparison is strict, so 250 fails on either side. A
    // warning needs the estimate above 250, the exact ratio at or below it, the exact option off
    // and the exact figures known.
    const Case cases[] = {
        {"estimate passes, exact fails", 257, 246, false, true, true},
        {"exact exactly at the limit fails", 257, 250, false, true, true},
        {"both pass", 300, 251, false, true, false},
        {"both fail", 250, 240, false, true, false},
        {"the exact value already decided", 257, 246, true, true, false},
        {"no exact figures", 257, 246, false, false, false},
    };
    for (const Case& c : cases) {
        TSectionOutcome o = selected();
        o.CurrentSection.Name = "33";
        o.EstimateRatio = c.estimate;
        o.Exact = {c.known, 36.5278, 4500, c.exact};
        o.Options.ExactDeflection = c.exactOption;
        const auto warning = deflectionWarning(*beam, o, ",");
        EXPECT_EQ(warning.has_value(), c.warns) << c.name;
        // Testing warning as well keeps a case whose has_value already disagreed from
        // dereferencing an empty optional. The deflection 36.5278 prints as 36,53 with the comma
        // separator.
        if (c.warns && warning) {
            EXPECT_NE(warning->find("прогиб по точному расчету 36,53 мм = 1/" + std::to_string(c.exact) +
                                    " пролета больше допустимого 1/250"),
                      std::string::npos)
                << *warning;
            EXPECT_NE(warning->find("1/257"), std::string::npos) << "names the estimate too";
        }
    }
}

TEST(ReportFileBytes, Cp1251WithCrLfAndAQuestionMarkForTheRest)
{
    // Each character without a single-byte code becomes one question mark, every line ends with CR
    // LF including the last, and an empty list gives no bytes.
    EXPECT_EQ(reportFileBytes({"Прогиб 1/206", "", "\tA=28.49 см2"}),
              "\xCF\xF0\xEE\xE3\xE8\xE1 1/206\r\n\r\n\tA=28.49 \xF1\xEC\x32\r\n");
    EXPECT_EQ(reportFileBytes({"Профиль 十字 №5"}), "\xCF\xF0\xEE\xF4\xE8\xEB\xFC ?? \xB9"
                                                    "5\r\n");
    EXPECT_EQ(reportFileBytes({}), "");
}

TEST(ReportFileBytes, AWholeReportKeepsItsLineCount)
{
    const auto beam = smallBeam();
    const std::string bytes = reportFileBytes(reportLines(*beam, selected(), 1, false, "."));
    // Sixty asterisks, their CR LF and the empty second line's CR LF make up the first 64 bytes.
    EXPECT_EQ(bytes.substr(0, 64), std::string(60, '*') + "\r\n\r\n");
    std::size_t lineEnds = 0;
    // Restarting the search at at + 2 counts each CR LF once; the count must equal the line count,
    // and the absence of '?' shows every report character had a code.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, WholeReport.size());
    EXPECT_EQ(bytes.find('?'), std::string::npos);
}

} // namespace
} // namespace ferun
