/*
 * Builds a welded I-section from four plate dimensions typed as text, and checks it against an
 * analysed beam. parseWeldedPlates turns the texts into whole millimetres. weldedSection derives
 * the bending properties in catalogue units from overflow-checked 64-bit integer products.
 * CalcWelded stores that section in the outcome and hands it to SectionJudge, and
 * weldedPropertiesText formats the stored values for display.
 */
#include "WeldedSection.h"

#include "CellText.h"
#include "NumberFormat.h"
#include "RuntimeErrors.h"
#include "SectionCheck.h"
#include "SectionJudge.h"

#include <utility>

namespace ferun {
namespace {

// The whole-number products take 64 bits: in 32 the web term tw·hw³ overflows from a web of
// 711 mm at tw = 6.
std::int64_t product(std::int64_t a, std::int64_t b)
{
    // Both helpers throw instead of wrapping, so oversized plates end the computation rather than
    // yield a wrong property.
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw IntegerOverflowError();
    return r;
}

std::int64_t sum(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw IntegerOverflowError();
    return r;
}

std::optional<std::int32_t> positiveInteger(std::string_view text)
{
    const auto value = parseIntegerText(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<WeldedPlates> parseWeldedPlates(std::string_view tf1, std::string_view bf1, std::string_view tw,
                                              std::string_view hw)
{
    WeldedPlates plates;
    // Each text is paired with the field it fills; the first refused text returns nothing, so a
    // partly filled WeldedPlates never leaves.
    for (const auto& [text, field] : {std::pair{tf1, &plates.tf1}, std::pair{bf1, &plates.bf1},
                                      std::pair{tw, &plates.tw}, std::pair{hw, &plates.hw}}) {
        const auto value = positiveInteger(text);
        if (!value)
            return std::nullopt;
        *field = *value;
    }
    return plates;
}

TS weldedSection(const WeldedPlates& p)
{
    // Example, bf1 = 200, tf1 = 10, hw = 400, tw = 8: area 7200 mm² gives A = 72 cm², height 420,
    // a = 205, Jx = 21080 cm⁴, Wx = 10·21080/(5 + 205) ≈ 1003.8 cm³, Sx = (410000 + 160000)/1000 =
    // 570 cm³.
    const std::int64_t bf1 = p.bf1, tf1 = p.tf1, hw = p.hw, tw = p.tw;
    const std::int64_t flange = product(bf1, tf1);
    const std::int64_t flanges = product(2, flange);
    const std::int64_t web = product(hw, tw);
    const std::int64_t area = sum(flanges, web);
    const std::int64_t height = sum(product(2, tf1), hw);
    const std::int64_t flangeCentres = sum(hw, tf1);
    const std::int64_t flangeOwnInertia = product(product(flange, tf1), tf1);
    const std::int64_t webInertia = product(product(product(tw, hw), hw), hw);
    const std::int64_t webMoment = product(product(tw, hw), hw);
    const std::int64_t flangeMoment = product(flange, flangeCentres);

    // The rest in floating point; every property is kept as a catalogue keeps it, in a 32-bit float,
    // and later ones are computed from the stored values.
    auto real = [](std::int64_t v) { return static_cast<double>(v); };
    TS s;
    s.Name = WeldedSectionName;
    // The integer values are in millimetres; dividing by 100, 10000 and 1000 turns mm², mm⁴ and
    // mm³ into cm², cm⁴ and cm³.
    s.A = static_cast<float>(real(area) / 100.0);
    s.h = static_cast<float>(height);
    s.t = static_cast<float>(tw);
    const double a = static_cast<float>(real(flangeCentres) / 2.0); // from a flange's centre to the axis
    s.Jx = static_cast<float>((2.0 * (real(flange) * a * a + real(flangeOwnInertia) / 12.0) + real(webInertia) / 12.0) /
                              10000.0);
    // Jx is in cm⁴ while the extreme-fibre distance tf1/2 + a is in mm, so the factor 10 puts that
    // distance in cm.
    s.Wx = static_cast<float>(10.0 * static_cast<double>(s.Jx) / (real(tf1) / 2.0 + a));
    // First moment of the half-section: one flange area at distance a (flangeMoment/2), plus half
    // the web, tw·hw/2 acting at hw/4 (tw·hw²/8).
    s.Sx = static_cast<float>((real(flangeMoment) / 2.0 + real(webMoment) / 8.0) / 1000.0);
    return s;
}

std::string weldedPropertiesText(const TS& section, const std::string& numFormat, const std::string& decimalSeparator)
{
    return "Площадь=" + formatNumber("%1.2f", section.A, decimalSeparator) + " см2\n" +
           "Момент инерции Jx=" + formatNumber(numFormat, section.Jx, decimalSeparator) + " см4\n" +
           "Момент сопротивления Wx=" + formatNumber(numFormat, section.Wx, decimalSeparator) + " см3\n" +
           "Стат.момент полусечения Sx=" + formatNumber(numFormat, section.Sx, decimalSeparator) + " см3";
}

WeldedResult CalcWelded(const BeamModel& model, std::optional<WeldedPlates> plates, TSectionOutcome& outcome,
                        TS* computed, SectionOptions options)
{
    if (!model.Results.CalcDone)
        return WeldedResult::NotAnalysed;
    // The design forces are renewed before the plates are examined, so BadInput still leaves
    // current forces in the outcome.
    ComputeDesignForces(model, outcome);
    if (!plates)
        return WeldedResult::BadInput;
    const TS section = weldedSection(*plates);
    if (computed != nullptr)
        *computed = section;
    outcome.CurrentSection = section;
    outcome.SectionPasses = false;
    if (outcome.DesignM == 0)
        return WeldedResult::NoBending;

    const SectionJudge judge(model, outcome, options);
    judge.store(section, judge.judge(section, true), outcome);
    return WeldedResult::Done;
}

} // namespace ferun
