/*
 * Builds the text report of one analysed beam, with its chosen or checked section, as a list of
 * lines. reportLines passes pieces in a fixed order to ReportBuilder: header, loads, own weight,
 * parameters, extreme forces and section. ReportBuilder splits every piece at CR LF, so a leading
 * "\r\n" gives a blank line. Numbers formats values with the model's format or a fixed one, using
 * the caller's decimal separator. reportFileBytes turns the lines into CP1251 file bytes.
 */
#include "ReportText.h"

#include "Cp1251.h"
#include "InternalForces.h"
#include "NumberFormat.h"
#include "SectionCheck.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

namespace ferun {
namespace {

// Each piece of the report is one or more lines: a CR LF inside it starts a new line there.
class ReportBuilder {
public:
    void add(std::string_view text)
    {
        for (;;) {
            // Splitting example: "\r\nX" gives an empty line and then "X", and "X\r\n" gives "X"
            // and then an empty line.
            const std::size_t at = text.find("\r\n");
            // With no CR LF left, at is npos and substr takes the rest of the text as the last
            // line.
            m_lines.emplace_back(text.substr(0, at));
            if (at == std::string_view::npos)
                return;
            text.remove_prefix(at + 2);
        }
    }
    // Callable only on an rvalue, as reportLines does with std::move(out), so the lines are moved
    // out rather than copied.
    std::vector<std::string> lines() && { return std::move(m_lines); }

private:
    std::vector<std::string> m_lines;
};

// user follows the model's NumFormat; fixed gives two decimals and oneDecimal one, both in the
// same separator.
class Numbers {
public:
    Numbers(std::string numFormat, std::string separator)
        : m_numFormat(std::move(numFormat)), m_separator(std::move(separator))
    {
    }
    std::string user(double v) const { return formatNumber(m_numFormat, v, m_separator); }
    std::string fixed(double v) const { return formatNumber("%1.2f", v, m_separator); }
    std::string oneDecimal(double v) const { return formatNumber("%1.1f", v, m_separator); }
    const std::string& separator() const { return m_separator; }

private:
    std::string m_numFormat;
    std::string m_separator;
};

std::string integer(std::int64_t v) { return std::to_string(v); }

void addLoads(ReportBuilder& out, const BeamModel& model, const Numbers& num)
{
    // The load tables are read from index 1 up to their count, and a table with a count of zero
    // adds no heading.
    if (model.FCount > 0) {
        out.add("Сосредоточенными силами:");
        for (int i = 1; i <= model.FCount; ++i)
            out.add(integer(i) + "\t" + num.user(model.FData[i].Value) + " кН\t" + integer(model.FData[i].X) + " мм");
    }
    if (model.MCount > 0) {
        out.add("\r\nКрутящими моментами:");
        for (int i = 1; i <= model.MCount; ++i)
            out.add(integer(i) + "\t" + num.user(model.MData[i].Value) + " кН*м\t" + integer(model.MData[i].X) + " мм");
    }
    if (model.QCount > 0) {
        out.add("\r\nРаспределенными нагрузками:");
        for (int i = 1; i <= model.QCount; ++i) {
            const TDistLoad& q = model.QData[i];
            out.add(integer(i) + "\t" + num.user(q.Value) + " кН/м\t" + integer(q.XStart) + " мм\t" + integer(q.XEnd) +
                    " мм");
        }
    }
}

// With the own weight on: what was added to the loads, for the section reported.
void addSelfWeight(ReportBuilder& out, const TSectionOutcome& o, const Numbers& num)
{
    if (!o.Options.SelfWeight)
        return;
    // The separator is put inside the constants as well, so "1,05" matches the other numbers of a
    // comma locale.
    out.add("\r\nСобственный вес балки: g=1" + num.separator() + "05*9" + num.separator() +
            "80665E-3*q=" + num.user(o.SelfWeight) + " кН/м при q=" + num.fixed(o.SelfWeightMass) + " кг/м" +
            (o.CurrentSection.q > 0 ? "" : " (7850 кг/м3 * A)") + ", 1" + num.separator() +
            "05 - коэффициент надежности по нагрузке для стальных конструкций");
}

void addParameters(ReportBuilder& out, const TDesignParams& p, const Numbers& num)
{
    out.add("\r\nИсходные данные:");
    out.add("\tМаксимальный прогиб составляет 1/" + integer(p.DeflectionLimit) + " пролета балки");
    out.add("\tРасчетное сопротивление стали Ry=" + num.fixed(p.Ry) + " МПа");
    out.add("\tКоэффициент условия работы " + num.fixed(p.GammaC));
    out.add("\tКоэффициент надежности по нагрузке " + num.fixed(p.GammaF));
}

void addExtremes(ReportBuilder& out, const BeamModel& model, const Numbers& num)
{
    const TBeamResults& r = model.Results;
    // The shown values are recomputed from the model at the stored positions through ShearAt and
    // MomentAt.
    auto shear = [&](std::int32_t x) { return num.user(ShearAt(model, static_cast<double>(x))); };
    auto moment = [&](std::int32_t x) { return num.user(MomentAt(model, static_cast<double>(x))); };
    out.add("\r\nРезультаты расчета:");
    out.add("Поперечная сила максимальная:");
    out.add("\tположительная:\t" + shear(r.QMax.X) + " Кн\tпри " + integer(r.QMax.X) + " мм");
    out.add("\tотрицательная:\t" + shear(r.QMin.X) + " Кн\tпри " + integer(r.QMin.X) + " мм");
    out.add("Изгибающий момент максимальный:");
    out.add("\tположительный:\t" + moment(r.MMax.X) + " Кн*м\tпри " + integer(r.MMax.X) + " мм");
    out.add("\tотрицательный:\t" + moment(r.MMin.X) + " Кн*м\tпри " + integer(r.MMin.X) + " мм");
}

void addSection(ReportBuilder& out, const TDesignParams& p, const TSectionOutcome& o, bool reducedOnly,
                const Numbers& num)
{
    const TS& s = o.CurrentSection;
    if (o.SectionPasses) {
        // Underutilisation is (resistance − stress)·100/resistance; with Ry=240 and GammaC=1 the
        // resistance is 240, and a stress of 180 gives 25.0 %.
        const double resistance = p.Ry * p.GammaC;
        // The shear check scales the same resistance by ShearFactor.
        const double shearResistance = ShearFactor * p.Ry * p.GammaC;
        out.add("\r\nПодобрано сечение балки из " + std::string(reducedOnly ? "сокращенного" : "полного") +
                " сортамента - " + s.Name);
        out.add("Характеристики сечения:");
        out.add("\tJx=" + num.fixed(s.Jx) + " см4\t\tJy=" + num.fixed(s.Jy) + " см4");
        out.add("\tWx=" + num.fixed(s.Wx) + " см3\t\tSx=" + num.fixed(s.Sx) + " см3");
        out.add("\tA=" + num.fixed(s.A) + " см2");
        out.add("\r\nНапряжения в балке:");
        out.add("\tнормальное:\t" + num.user(o.SectionSigma) + " МПа;\tнедонапряжение " +
                num.oneDecimal((resistance - o.SectionSigma) * 100.0 / resistance) + " %");
        out.add("\tкасательное:\t" + num.user(o.SectionTau) + " МПа;\tнедонапряжение " +
                num.oneDecimal((shearResistance - o.SectionTau) * 100.0 / shearResistance) + " %");
    } else {
        out.add("Профиль " + s.Name + " НЕ ПРОХОДИТ...");
        out.add("\r\nНапряжения в балке:");
        out.add("\tнормальное:\t" + num.user(o.SectionSigma) + " МПа");
        out.add("\tкасательное:\t" + num.user(o.SectionTau) + " МПа");
    }
    // A DeflectionRatio of 1 or less adds no deflection lines.
    if (o.DeflectionRatio <= 1)
        return;
    if (!o.Options.ExactDeflection) {
        // The estimated deflection is span divided by the ratio: Span 6000 and a ratio of 250 give
        // 24.00 mm.
        out.add("\r\nПрогиб балки составляет " +
                num.fixed(static_cast<double>(p.Span) / static_cast<double>(o.DeflectionRatio)) + " мм или 1/" +
                integer(o.DeflectionRatio) + " пролета.\r\n");
        return;
    }
    // The exact value is shown without sign; a negative F only adds "(вверх)" to the second line.
    out.add("\r\nПрогиб балки составляет " + num.fixed(std::fabs(o.Exact.F)) + " мм или 1/" +
            integer(o.DeflectionRatio) + " пролета.");
    out.add("\tТочный прогиб: двойное интегрирование M/(E*Jx), E=206000 МПа, нагрузки нормативные (расчетные / " +
            num.fixed(p.GammaF) + (o.Options.SelfWeight ? ", собственный вес g / 1" + num.separator() + "05" : "") +
            "); наибольший прогиб " + (o.Exact.F < 0 ? "(вверх) " : "") +
            "при x=" + integer(static_cast<std::int64_t>(std::llround(o.Exact.X))) + " мм.\r\n");
}

// One character of UTF-8 text: its lead byte and the continuation bytes after it.
std::size_t characterLength(std::string_view text)
{
    // Counts the lead byte plus the following 10xxxxxx bytes, e.g. 2 for a Cyrillic letter; a
    // stray continuation byte at the start still yields at least 1, so the loop below always
    // advances.
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

std::string toCp1251OrQuestionMarks(std::string_view line, Cp1251Converter& encoder)
{
    // The whole line is converted in one call first; only if that fails does each character get
    // converted alone, an unconvertible one becoming a single "?".
    if (auto whole = encoder.convert(line))
        return *whole;
    std::string out;
    while (!line.empty()) {
        const std::size_t n = characterLength(line);
        const auto converted = encoder.convert(line.substr(0, n));
        out += converted ? *converted : "?";
        line.remove_prefix(n);
    }
    return out;
}

} // namespace

std::vector<std::string> reportLines(const BeamModel& model, const TSectionOutcome& o, int reportNumber,
                                     bool reducedOnly, const std::string& decimalSeparator)
{
    const Numbers num(model.Params.NumFormat, decimalSeparator);
    ReportBuilder out;
    // The trailing CR LF puts an empty line after the row of 60 asterisks.
    out.add(std::string(60, '*') + "\r\n");
    out.add("Расчет номер " + integer(reportNumber) + " однопролетной статически определимой балки..." +
            o.CurrentSection.Name + "\r\n");
    out.add("Балка пролетом L=" + integer(model.Params.Span) + " мм загружена:");
    addLoads(out, model, num);
    addSelfWeight(out, o, num);
    addParameters(out, model.Params, num);
    addExtremes(out, model, num);
    addSection(out, model.Params, o, reducedOnly, num);
    return std::move(out).lines();
}

std::optional<std::string> deflectionWarning(const BeamModel& model, const TSectionOutcome& o,
                                             const std::string& decimalSeparator)
{
    const std::int32_t limit = model.Params.DeflectionLimit;
    // Warns only when the exact deflection is known but not in use, the estimate passes and the
    // exact ratio does not: with a limit of 250, an estimate of 300 and an exact ratio of 200, the
    // warning is given.
    if (o.Options.ExactDeflection || !o.Exact.Known || o.EstimateRatio <= limit || o.Exact.Ratio > limit)
        return std::nullopt;
    // The warning always shows two decimals, whatever the model's NumFormat.
    const Numbers num("%1.2f", decimalSeparator);
    return "Внимание: прогиб по точному расчету " + num.fixed(std::fabs(o.Exact.F)) + " мм = 1/" +
           integer(o.Exact.Ratio) + " пролета больше допустимого 1/" + integer(limit) +
           ", хотя оценка по нормальному напряжению дает 1/" + integer(o.EstimateRatio) + " и проверку проходит (" +
           o.CurrentSection.Name + "). Включите «Точный прогиб», чтобы подбор и проверка учитывали точный прогиб.";
}

std::string reportFileBytes(const std::vector<std::string>& lines)
{
    Cp1251Converter encoder(Cp1251Converter::Direction::FromUtf8);
    std::string bytes;
    // Every line, the last one included, ends with CR LF.
    for (const std::string& line : lines)
        bytes += toCp1251OrQuestionMarks(line, encoder) + "\r\n";
    return bytes;
}

} // namespace ferun
