/*
 * Writes the Russian design sheet of the current section. sectionCalculation turns the stored
 * outcome and the model's design parameters into the section name, the properties line, the load
 * lines, the numbered checks with their formulas and numbers, and a conclusion. Every number
 * passes through Numbers, which applies the user's format and the given decimal separator. Each
 * check records whether it decides the verdict. The conclusion names the deciding checks that
 * fail, and warns when an informational exact deflection fails. nonZeroRows separately filters
 * load-table rows whose value reads as zero.
 */
#include "SheetText.h"

#include "CellText.h"
#include "NumberFormat.h"
#include "SectionCheck.h"
#include "SectionJudge.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ferun {
namespace {

// Formats every number on the sheet: in the user's format, in fixed decimals, in the shortest
// form, or as a percentage. Each form uses the same separator.
class Numbers {
public:
    Numbers(const std::string& numFormat, const std::string& separator) : m_format(numFormat), m_separator(separator)
    {
    }
    std::string user(double v) const { return formatNumber(m_format, v, m_separator); }
    std::string fixed(double v, int decimals) const
    {
        // Builds a printf-style format, e.g. decimals 2 gives "%1.2f".
        return formatNumber("%1." + std::to_string(decimals) + "f", v, m_separator);
    }
    // A parameter as the user gave it: the shortest text that reads back (230, 0,95, 1,2).
    std::string plain(double v) const
    {
        std::array<char, 32> buffer{};
        // to_chars without a format gives the shortest text that reads back, e.g. 0.95 gives
        // "0.95". Only its dot is swapped for the separator, so with "," the result is "0,95".
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
        std::string text(buffer.data(), end);
        if (const auto dot = text.find('.'); dot != std::string::npos)
            text.replace(dot, 1, m_separator);
        return text;
    }
    const std::string& separator() const { return m_separator; }
    // A utilisation share as a whole percentage, e.g. 0.873 gives "(87 %)".
    std::string percent(double share) const
    {
        std::string text = "(";
        text += fixed(100.0 * share, 0);
        text += " %)";
        return text;
    }

private:
    std::string m_format;
    std::string m_separator;
};

std::string verdict(bool holds) { return holds ? "выполняется" : "не выполняется"; }

std::string sectionName(const SheetSection& s)
{
    const TS& p = s.outcome.CurrentSection;
    // A welded section is named by its plates. Only the first flange's width and thickness are
    // printed.
    if (s.plates) {
        const WeldedPlates& w = *s.plates;
        return "Сварной двутавр: полки bf × tf = " + std::to_string(w.bf1) + " × " + std::to_string(w.tf1) +
               " мм, стенка hw × tw = " + std::to_string(w.hw) + " × " + std::to_string(w.tw) + " мм";
    }
    return "Профиль " + p.Name + " из сортамента «" + s.catalogue + "»" +
           (s.reducedOnly ? " (сокращенный сортамент)" : "");
}

std::string acceptedName(const SheetSection& s)
{
    if (s.plates) {
        const WeldedPlates& w = *s.plates;
        return "Принято сечение: сварной двутавр, полки " + std::to_string(w.bf1) + " × " + std::to_string(w.tf1) +
               " мм, стенка " + std::to_string(w.hw) + " × " + std::to_string(w.tw) + " мм.";
    }
    return "Принят профиль " + s.outcome.CurrentSection.Name + " из сортамента «" + s.catalogue + "».";
}

} // namespace

SectionCalculation sectionCalculation(const BeamModel& model, const SheetSection& s, const std::string& separator)
{
    const Numbers num(model.Params.NumFormat, separator);
    const TDesignParams& p = model.Params;
    const TSectionOutcome& o = s.outcome;
    const TS& section = o.CurrentSection;
    SectionCalculation c;
    c.section = sectionName(s);
    c.properties = "h = " + num.fixed(section.h, 0) + " мм;  t = " + num.fixed(section.t, 1) +
                   " мм;  A = " + num.fixed(section.A, 2) + " см²;  q = " + num.fixed(massPerMetre(section), 2) +
                   " кг/м;  Jx = " + num.fixed(section.Jx, 1) + " см⁴;  Wx = " + num.fixed(section.Wx, 1) +
                   " см³;  Sx = " + num.fixed(section.Sx, 2) + " см³";
    // The self-weight line repeats the factors and the mass behind g, so g can be checked by hand.
    if (o.Options.SelfWeight)
        c.loads.push_back("Собственный вес: g = " + num.plain(SelfWeightFactor) + "·" + num.plain(9.80665) +
                          "·10⁻³·q = " + num.plain(SelfWeightFactor) + "·" + num.plain(9.80665) + "·10⁻³·" +
                          num.fixed(o.SelfWeightMass, 2) + " = " + num.user(o.SelfWeight) +
                          " кН/м, равномерно по всему пролету (коэффициент надежности по нагрузке " +
                          num.plain(SelfWeightFactor) + ")");
    c.loads.push_back(std::string("Расчетные усилия (наибольшие по модулю") +
                      (o.Options.SelfWeight ? ", с собственным весом" : "") + "): M = " + num.user(o.DesignM) +
                      " кН·м;  Q = " + num.user(o.DesignQ) + " кН");

    const double resistance = p.Ry * p.GammaC;
    const double shearResistance = ShearFactor * resistance;
    // The comparison is strict: a stress equal to the resistance fails and is printed with "≥".
    const bool sigmaHolds = resistance > o.SectionSigma;
    c.checks.push_back({"1. Прочность по нормальным напряжениям: σ = M / Wx = " + num.user(o.DesignM) + "·10³ / " +
                            num.fixed(section.Wx, 1) + " = " + num.user(o.SectionSigma) + " МПа " +
                            (sigmaHolds ? "<" : "≥") + " Ry·γc = " + num.plain(p.Ry) + "·" + num.plain(p.GammaC) +
                            " = " + num.fixed(resistance, 2) + " МПа — " + verdict(sigmaHolds) + " " +
                            num.percent(o.SectionSigma / resistance),
                        sigmaHolds});
    const bool tauHolds = shearResistance > o.SectionTau;
    c.checks.push_back({"2. Прочность по касательным напряжениям: τ = Q·Sx / (Jx·t) = " + num.user(o.DesignQ) +
                            "·10²·" + num.fixed(section.Sx, 2) + " / (" + num.fixed(section.Jx, 1) + "·" +
                            num.fixed(section.t, 1) + ") = " + num.user(o.SectionTau) + " МПа " +
                            (tauHolds ? "<" : "≥") + " 0" + num.separator() + "58·Ry·γc = 0" + num.separator() +
                            "58·" + num.plain(p.Ry) + "·" +
                            num.plain(p.GammaC) + " = " + num.fixed(shearResistance, 2) + " МПа — " +
                            verdict(tauHolds) + " " + num.percent(o.SectionTau / shearResistance),
                        tauHolds});

    const double span = p.Span;
    // The admissible deflection in mm, e.g. span 6000 and limit 250 give 24 mm.
    const double admissible = span / p.DeflectionLimit;
    const std::string limit = "L/" + std::to_string(p.DeflectionLimit) + " = " + num.fixed(admissible, 2) + " мм";
    // The inverse of the estimate in CheckSectionStresses: it gives the deflection itself, so f
    // equals L divided by the estimate ratio, before that ratio is rounded.
    const double estimate = o.SectionSigma * span * span / (DeflectionFactor * ElasticModulus * section.h * p.GammaF);
    // The estimate decides, through the third field, only when the exact option is off.
    const bool estimateHolds = o.EstimateRatio > p.DeflectionLimit;
    c.checks.push_back({"3. Прогиб (оценка по напряжению): f = σ·L² / (5·E·h·γf) = " + num.user(o.SectionSigma) +
                            "·" + std::to_string(p.Span) + "² / (5·206000·" + num.fixed(section.h, 0) + "·" +
                            num.plain(p.GammaF) + ") = " + num.fixed(estimate, 2) + " мм = L/" +
                            std::to_string(o.EstimateRatio) + (estimateHolds ? " < " : " ≥ ") + limit + " — " +
                            verdict(estimateHolds) + " " + num.percent(static_cast<double>(p.DeflectionLimit) /
                                                                        static_cast<double>(o.EstimateRatio)) +
                            (o.Options.ExactDeflection ? "; справочно, решает точный прогиб" : ""),
                        estimateHolds, !o.Options.ExactDeflection});
    // The fourth check appears only when the outcome holds a known exact deflection.
    if (o.Exact.Known) {
        const bool exactHolds = o.Exact.Ratio > p.DeflectionLimit;
        // The utilisation is the limit over the ratio, e.g. limit 250 and ratio 300 give (83 %).
        c.checks.push_back(
            {"4. Прогиб точный: упругая линия E·Jx·w″ = −M от нормативных нагрузок (расчетные / " +
                 num.plain(p.GammaF) + (o.Options.SelfWeight ? ", собственный вес g / 1,05" : "") + "), E = 206000 МПа: f = " +
                 num.fixed(std::fabs(o.Exact.F), 2) + " мм при x = " + std::to_string(std::llround(o.Exact.X)) +
                 " мм = L/" + std::to_string(o.Exact.Ratio) + (exactHolds ? " < " : " ≥ ") + limit + " — " +
                 verdict(exactHolds) + " " +
                 num.percent(static_cast<double>(p.DeflectionLimit) / static_cast<double>(o.Exact.Ratio)) +
                 (o.Options.ExactDeflection ? "" : "; справочно, решает оценка"),
             exactHolds, o.Options.ExactDeflection});
    }

    c.passes = o.SectionPasses;
    if (c.passes) {
        c.conclusion = acceptedName(s);
    } else {
        std::string failing;
        // Indexed by each check's position, which follows the push order 1 to 4. Checks 3 and 4
        // both deflect, so both are named "прогиб".
        const char* names[] = {"прочность по нормальным напряжениям", "прочность по касательным напряжениям",
                               "прогиб", "прогиб"};
        // Only the deciding checks that fail are listed, joined by commas.
        for (std::size_t i = 0; i < c.checks.size(); ++i)
            if (c.checks[i].decides && !c.checks[i].holds)
                failing += std::string(failing.empty() ? "" : ", ") + names[i];
        const std::string what = s.plates ? std::string("Сварной двутавр") : "Профиль " + section.Name;
        c.conclusion = what + " НЕ ПРОХОДИТ: не выполняются проверки — " + failing + ".";
    }
    // The informational exact check is found by its "4." prefix. When it fails, the user is told
    // to switch on the exact deflection.
    for (const SheetCheck& check : c.checks)
        if (!check.decides && !check.holds && check.text.rfind("4.", 0) == 0)
            c.conclusion += " Внимание: точный прогиб больше допустимого — включите «Точный прогиб».";
    return c;
}

ShownRows nonZeroRows(const TableRows& rows, const std::string& separator)
{
    ShownRows shown;
    for (const TableRow& row : rows) {
        // A row with fewer than two cells, or a value that cannot be read, gives no value and is
        // kept as shown.
        const auto value = row.size() > 1 ? parseValueCell(row[1], separator) : std::nullopt;
        if (value && *value == 0.0)
            ++shown.zeroRows;
        else
            shown.rows.push_back(row);
    }
    return shown;
}

} // namespace ferun
