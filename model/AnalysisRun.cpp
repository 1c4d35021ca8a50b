#include "AnalysisRun.h"

#include "ExactSections.h"
#include "ExchangeOrder.h"
#include "ForceSweep.h"
#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace ferun {
namespace {

void computeReactions(const BeamModel& model, TBeamResults& r)
{
    const std::int64_t L = model.Params.Span;
    if (L == 0)
        throw DivisionByZeroError();
    // Squares and lever arms in 64 bits: a stretch ending at 46341 mm would overflow 32 bits.
    double s1 = 0.0, sm = 0.0, s3 = 0.0, s4 = 0.0, s6 = 0.0;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        s1 += f.X * f.Value;
        s4 += static_cast<double>(L - f.X) * f.Value;
    }
    for (int i = 1; i <= model.MCount; ++i)
        sm += model.MData[i].Value;
    sm *= 1000.0; // kN·m into kN·mm
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        const std::int64_t a = q.XStart, b = q.XEnd;
        s3 += 0.0005 * q.Value * static_cast<double>(b * b - a * a);
        s6 += 0.0005 * q.Value * static_cast<double>(b - a) * static_cast<double>(2 * L - b - a);
    }
    r.RB = (s1 + sm + s3) / static_cast<double>(L);
    r.RA = (s4 - sm + s6) / static_cast<double>(L);
    r.CalcDone = true;
}

// Whether a value known only to within `error` lies that close to a rounding boundary; so does a
// value, or an error bound, that is no number: a running sum over loads near the largest doubles can
// overflow where the single-section sum does not.
bool nearRoundingTie(double value, double error) { return !(std::abs(value - std::floor(value) - 0.5) > error); }

// Nearest integer of a value known only to within `error`: near a rounding boundary the exact value
// decides, as the single-section function computes it.
template <class Exact> std::int32_t roundNear(double value, double error, Exact exact)
{
    return roundHalfEven(nearRoundingTie(value, error) ? exact() : value);
}

// Tracks the largest and smallest value along a diagram as a scan of the exact values would:
// a strictly greater (smaller) value replaces the extreme, so the first of equal values stays.
// Values are swept ones; a comparison closer than their error asks the exact values.
class ExtremeTracker {
public:
    // `comparedIsValueAtX`: what is compared is the diagram's own value at x (the moment diagram),
    // so points at the same x compare equal; the shear diagram compares rounded values instead.
    ExtremeTracker(double error, bool comparedIsValueAtX, std::function<double(std::int32_t)> exact)
        : m_error(error), m_valueAtX(comparedIsValueAtX), m_exact(std::move(exact))
    {
    }

    // `compared` is what the scan compares (for the shear diagram, the rounded point value, which is
    // exact); `value` the swept value at x that an extreme stores.
    void offer(std::int32_t x, double compared, double value, bool comparedIsExact)
    {
        Candidate c{x, compared, value, comparedIsExact};
        if (beats(c, m_max, 1))
            m_max = c.held();
        if (beats(c, m_min, -1))
            m_min = c.held();
    }

    // The extremes with their exact values.
    TExtremum max() { return finished(m_max); }
    TExtremum min() { return finished(m_min); }

private:
    struct Held {
        std::int32_t x = 0;
        double value = 0.0;
        bool exact = true;      // the start value 0 is exact
        bool fromPoint = false; // the start value is no point's value, not even at x = 0
    };
    struct Candidate {
        std::int32_t x;
        double compared, value;
        bool comparedIsExact;
        double exactValue = 0.0; // the exact value at x, once asked for
        bool known = false;
        Held held() const { return known ? Held{x, exactValue, true, true} : Held{x, value, false, true}; }
    };

    bool beats(Candidate& c, Held& held, int sign)
    {
        if (m_valueAtX && held.fromPoint && c.x == held.x)
            return false; // the same section: the same exact value, not strictly beyond it
        const double margin = (c.comparedIsExact ? 0 : m_error) + (held.exact ? 0 : m_error);
        if (std::abs(c.compared - held.value) > margin)
            return sign * (c.compared - held.value) > 0;
        if (!held.exact)
            held = {held.x, m_exact(held.x), true, held.fromPoint};
        double compared = c.compared;
        if (!c.comparedIsExact) {
            if (!c.known) {
                c.exactValue = m_exact(c.x);
                c.known = true;
            }
            compared = c.exactValue;
        }
        return sign * (compared - held.value) > 0;
    }

    TExtremum finished(Held& held)
    {
        if (!held.exact)
            held = {held.x, m_exact(held.x), true, held.fromPoint};
        return {held.x, held.value};
    }

    double m_error;
    bool m_valueAtX;
    std::function<double(std::int32_t)> m_exact;
    Held m_max, m_min;
};

// The sections whose exact moment the extremes' tracker may ask for: a value within a few errors of
// the largest (smallest) so far, 0 to begin with, where a comparison could be too close to tell, and
// the section that value came from, which the tracker may hold. Asked for together they cost one
// pass over the loads instead of one each.
std::vector<double> possibleExtremes(const std::vector<TMPoint>& points, const std::vector<double>& values,
                                     double error)
{
    std::vector<double> sections;
    struct Extreme {
        double value = 0.0;
        std::int32_t x = 0;
        bool fromPoint = false;
    } high, low;
    const double close = 5 * error;
    // Points of one section follow each other: each is listed once, not once per point.
    std::int32_t lastAdded = 0, lastButOne = 0;
    auto add = [&](std::int32_t x) {
        if (!sections.empty() && (x == lastAdded || x == lastButOne))
            return;
        sections.push_back(x);
        lastButOne = std::exchange(lastAdded, x);
    };
    for (std::size_t k = 0; k < values.size() && k < points.size(); ++k) {
        const double v = values[k];
        const std::int32_t x = points[k].X;
        for (Extreme* e : {&high, &low}) {
            // The tracker compares no two points of one section.
            if (!(std::abs(v - e->value) > close) && !(e->fromPoint && e->x == x)) {
                add(x);
                if (e->fromPoint)
                    add(e->x);
            }
        }
        if (v > high.value)
            high = {v, x, true};
        if (v < low.value)
            low = {v, x, true};
    }
    return sections;
}

void buildShearPoints(const BeamModel& model, TBeamResults& r, ExactSections& exact)
{
    const std::int32_t L = model.Params.Span;
    auto shear = [&](double x) { return exact.shear(x); };
    r.QPoints.assign(static_cast<std::size_t>(2 * model.FCount + 2 * model.QCount + 22), TQPoint{});
    r.QPointCount = 0;
    // The sections where the shear is sampled: just left of a force (0.1 mm before it) and at it.
    std::vector<double> sections;
    auto append = [&](std::int32_t x, double section) {
        if (r.QPointCount >= static_cast<std::int32_t>(r.QPoints.size()))
            throw RangeCheckError();
        r.QPoints[static_cast<std::size_t>(r.QPointCount++)].X = x;
        sections.push_back(section);
    };

    append(0, 0.0);
    for (int i = 1; i <= model.FCount; ++i) {
        const std::int32_t x = model.FData[i].X;
        if (x > 0 && x < L) {
            append(checkedSub(x, 1), x - 0.1);
            append(x, x);
        }
    }
    append(checkedSub(L, 1), L - 0.1);
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        append(q.XStart, q.XStart);
        append(q.XEnd, q.XEnd);
    }
    const double error = shearErrorBound(model, r);
    const std::vector<double> sampled = shearValues(model, r, sections);
    std::vector<double> nearHalf;
    for (std::size_t k = 0; k < sampled.size(); ++k)
        if (nearRoundingTie(sampled[k], error))
            nearHalf.push_back(sections[k]);
    exact.prepareShears(std::move(nearHalf));
    for (int k = 0; k < r.QPointCount; ++k) {
        const double section = sections[static_cast<std::size_t>(k)];
        r.QPoints[static_cast<std::size_t>(k)].Q =
            roundNear(sampled[static_cast<std::size_t>(k)], error, [&] { return shear(section); });
    }
    exchangeOrderSort(r.QPoints, 0, static_cast<std::size_t>(r.QPointCount), [](const TQPoint& p) { return p.X; });

    // The values at the points' own positions: the extremes store them and the drawing prints them.
    r.QValues = shearValuesAtPoints(model, r);
    r.QValueError = error;

    // The comparison uses the rounded point value, the stored value is the exact shear there.
    ExtremeTracker extremes(error, false, [&](std::int32_t x) { return shear(x); });
    for (int k = 0; k < r.QPointCount; ++k) {
        const TQPoint& p = r.QPoints[static_cast<std::size_t>(k)];
        extremes.offer(p.X, p.Q, r.QValues[static_cast<std::size_t>(k)], true);
    }
    r.QMax = extremes.max();
    r.QMin = extremes.min();
    r.QDiagramReady = true;
}

void buildMomentPoints(const BeamModel& model, TBeamResults& r, ExactSections& exact)
{
    const std::int32_t L = model.Params.Span;
    const std::int32_t n = model.View.MApproxSegments;
    // Room for every point a run can append: each force, two per moment, n + 1 per distributed
    // load, the ends, and one zero crossing between any two neighbouring shear points.
    const std::int64_t listed = std::int64_t{model.FCount} + 2 * model.MCount + std::int64_t{n} * model.QCount + 102;
    const std::int64_t needed = std::int64_t{model.FCount} + 2 * model.MCount + (std::int64_t{n} + 1) * model.QCount +
                                2 + std::int64_t{r.QPointCount};
    r.MPoints.assign(static_cast<std::size_t>(std::max(listed, needed)), TMPoint{});
    r.MPointCount = 0;
    auto append = [&](std::int32_t x, bool node) {
        if (r.MPointCount >= static_cast<std::int32_t>(r.MPoints.size()))
            throw RangeCheckError();
        r.MPoints[static_cast<std::size_t>(r.MPointCount++)] = TMPoint{x, node};
    };

    append(0, true);
    for (int i = 1; i <= model.FCount; ++i) {
        const std::int32_t x = model.FData[i].X;
        if (x > 0 && x < L)
            append(x, true);
    }
    for (int i = 1; i <= model.MCount; ++i) {
        const std::int32_t x = model.MData[i].X;
        if (x > 0 && x < L) {
            append(checkedSub(x, 1), true);
            append(x, true);
        }
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        append(q.XStart, true);
        append(q.XEnd, true);
        const double d = static_cast<double>(checkedSub(q.XEnd, q.XStart)) / n;
        for (int k = 1; k <= n - 1; ++k)
            append(checkedAdd(q.XStart, roundHalfEven(k * d)), false);
    }
    append(checkedSub(L, 1), true);
    for (int i = 1; i < r.QPointCount; ++i) {
        const TQPoint& p0 = r.QPoints[static_cast<std::size_t>(i - 1)];
        const TQPoint& p1 = r.QPoints[static_cast<std::size_t>(i)];
        const bool opposite = (p0.Q > 0 && p1.Q < 0) || (p0.Q < 0 && p1.Q > 0);
        if (opposite && checkedSub(p1.X, p0.X) > 2) {
            // Whole-number products in 64 bits, exact where 32 bits would have overflowed.
            const std::int64_t q0 = std::abs(std::int64_t{p0.Q}), q1 = std::abs(std::int64_t{p1.Q});
            const std::int64_t run = std::int64_t{p1.X} - p0.X;
            append(roundHalfEven(p0.X + static_cast<double>(run * q0) / static_cast<double>(q0 + q1)), true);
        }
    }
    // The left end keeps its first place.
    exchangeOrderSort(r.MPoints, 1, static_cast<std::size_t>(r.MPointCount - 1), [](const TMPoint& p) { return p.X; });

    r.MValues = momentValuesAtPoints(model, r);
    r.MValueError = momentErrorBound(model, r);

    exact.prepareMoments(possibleExtremes(r.MPoints, r.MValues, r.MValueError));
    ExtremeTracker extremes(r.MValueError, true, [&](std::int32_t x) { return exact.moment(x); });
    for (int k = 0; k < r.MPointCount; ++k) {
        const double m = r.MValues[static_cast<std::size_t>(k)];
        extremes.offer(r.MPoints[static_cast<std::size_t>(k)].X, m, m, false);
    }
    r.MMax = extremes.max();
    r.MMin = extremes.min();
    r.MDiagramReady = true;
}

} // namespace

void RunExecute(BeamModel& model)
{
    if (model.FCount + model.MCount + model.QCount == 0 || model.anyTableInvalid())
        return;
    if (model.View.MApproxSegments < 1)
        throw RangeCheckError();
    TBeamResults r;
    computeReactions(model, r);
    // The single-section values against the reactions just found, for both diagrams.
    ExactSections exact(model, r);
    buildShearPoints(model, r, exact);
    buildMomentPoints(model, r, exact);
    model.Results = std::move(r);
}

} // namespace ferun
