#include "AnalysisRun.h"

#include "InternalForces.h"
#include "Rounding.h"

#include <algorithm>
#include <cstdlib>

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

// Exchange sort by X from position `first`: equal X are never swapped with each other.
template <class Point> void sortByX(std::vector<Point>& points, int first, int count)
{
    for (int i = first; i < count; ++i)
        for (int j = i; j < count; ++j)
            if (points[i].X > points[j].X)
                std::swap(points[i], points[j]);
}

void buildShearPoints(const BeamModel& model, TBeamResults& r)
{
    const std::int32_t L = model.Params.Span;
    auto shear = [&](double x) { return shearAt(model, r, x); };
    r.QPoints.assign(static_cast<std::size_t>(2 * model.FCount + 2 * model.QCount + 22), TQPoint{});
    r.QPointCount = 0;
    auto append = [&](std::int32_t x, double q) {
        if (r.QPointCount >= static_cast<std::int32_t>(r.QPoints.size()))
            throw RangeCheckError();
        r.QPoints[static_cast<std::size_t>(r.QPointCount++)] = TQPoint{x, roundHalfEven(q)};
    };

    append(0, shear(0.0));
    for (int i = 1; i <= model.FCount; ++i) {
        const std::int32_t x = model.FData[i].X;
        if (x > 0 && x < L) {
            append(checkedSub(x, 1), shear(x - 0.1));
            append(x, shear(x));
        }
    }
    append(checkedSub(L, 1), shear(L - 0.1));
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        append(q.XStart, shear(q.XStart));
        append(q.XEnd, shear(q.XEnd));
    }
    sortByX(r.QPoints, 0, r.QPointCount);

    // The comparison uses the rounded point value, the stored value is the exact shear there.
    r.QMax = r.QMin = TExtremum{};
    for (int i = 0; i < r.QPointCount; ++i) {
        const TQPoint& p = r.QPoints[static_cast<std::size_t>(i)];
        if (p.Q > r.QMax.Value)
            r.QMax = TExtremum{p.X, shear(p.X)};
        if (p.Q < r.QMin.Value)
            r.QMin = TExtremum{p.X, shear(p.X)};
    }
    r.QDiagramReady = true;
}

void buildMomentPoints(const BeamModel& model, TBeamResults& r)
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
    sortByX(r.MPoints, 1, r.MPointCount); // the left end keeps its first place

    r.MMax = r.MMin = TExtremum{};
    for (int i = 0; i < r.MPointCount; ++i) {
        const std::int32_t x = r.MPoints[static_cast<std::size_t>(i)].X;
        const double m = momentAt(model, r, x);
        if (m > r.MMax.Value)
            r.MMax = TExtremum{x, m};
        if (m < r.MMin.Value)
            r.MMin = TExtremum{x, m};
    }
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
    buildShearPoints(model, r);
    buildMomentPoints(model, r);
    model.Results = std::move(r);
}

} // namespace ferun
