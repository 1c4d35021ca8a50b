#include "ForceSweep.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace ferun {
namespace {

// Plain double sums: their error, like that of the single-section functions, is a few units in the
// last place per term, far inside the stated bound.
using Sum = double;

// Calls visit(i) for the n sections xOf(i) in ascending order; the diagram points come sorted
// already and need no reordering.
template <class XOf, class Visit> void inAscendingOrder(std::size_t n, XOf xOf, Visit visit)
{
    bool sorted = true;
    for (std::size_t i = 1; i < n && sorted; ++i)
        sorted = !(xOf(i) < xOf(i - 1));
    if (sorted) {
        for (std::size_t i = 0; i < n; ++i)
            visit(i);
        return;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xOf(a) < xOf(b); });
    for (const std::size_t i : order)
        visit(i);
}

// The distributed loads that have begun (XStart < x), split into the open ones (x <= XEnd, still
// growing with x) and the closed ones (XEnd < x, complete). Each keeps the power sums its
// contribution to shear and moment needs.
class DistributedSweep {
public:
    explicit DistributedSweep(const BeamModel& model) : m_model(model) {}

    void advanceTo(double x)
    {
        while (m_next <= m_model.QCount && m_model.QData[m_next].XStart < x) {
            const TDistLoad& q = m_model.QData[m_next];
            const Sum v = q.Value, a = q.XStart;
            m_q += v;
            m_qa += v * a;
            m_qaa += v * a * a;
            m_open.push({q.XEnd, m_next});
            ++m_next;
        }
        while (!m_open.empty() && m_open.top().first < x) {
            const TDistLoad& q = m_model.QData[m_open.top().second];
            m_open.pop();
            const Sum v = q.Value, a = q.XStart, b = q.XEnd;
            m_q -= v;
            m_qa -= v * a;
            m_qaa -= v * a * a;
            m_closedShear += v * (b - a);
            m_closedMomentSlope += v * (b - a);
            m_closedMomentBase += v * (b - a) * (b + a) / 2;
        }
    }

    // In kN·mm of load and kN·mm² of moment, before the unit factors.
    Sum shear(Sum x) const { return m_closedShear + m_q * x - m_qa; }
    Sum momentOpen(Sum x) const { return m_q * x * x - 2 * m_qa * x + m_qaa; }
    Sum momentClosed(Sum x) const { return m_closedMomentSlope * x - m_closedMomentBase; }

private:
    using Ending = std::pair<std::int32_t, int>; // XEnd, load
    const BeamModel& m_model;
    int m_next = 1;
    std::priority_queue<Ending, std::vector<Ending>, std::greater<Ending>> m_open;
    Sum m_q = 0, m_qa = 0, m_qaa = 0;
    Sum m_closedShear = 0, m_closedMomentSlope = 0, m_closedMomentBase = 0;
};

template <class XOf>
std::vector<double> shearSweep(const BeamModel& model, const TBeamResults& results, std::size_t n, XOf xOf)
{
    std::vector<double> values(n, 0.0);
    if (!results.CalcDone)
        return values;
    DistributedSweep loads(model);
    Sum forces = 0;
    int nextForce = 1;
    inAscendingOrder(n, xOf, [&](std::size_t i) {
        const double x = xOf(i);
        while (nextForce <= model.FCount && model.FData[nextForce].X <= x)
            forces += model.FData[nextForce++].Value;
        loads.advanceTo(x);
        Sum s = -static_cast<Sum>(results.RA) + forces + loads.shear(x) / 1000;
        if (static_cast<double>(model.Params.Span) == x)
            s -= results.RB;
        values[i] = static_cast<double>(-s);
    });
    return values;
}

template <class XOf>
std::vector<double> momentSweep(const BeamModel& model, const TBeamResults& results, std::size_t n, XOf xOf)
{
    std::vector<double> values(n, 0.0);
    if (!results.CalcDone)
        return values;
    DistributedSweep loads(model);
    Sum forces = 0, forceArms = 0, moments = 0;
    int nextForce = 1, nextMoment = 1;
    inAscendingOrder(n, xOf, [&](std::size_t i) {
        const double at = xOf(i);
        const Sum x = at;
        while (nextForce <= model.FCount && model.FData[nextForce].X < x) {
            forces += model.FData[nextForce].Value;
            forceArms += static_cast<Sum>(model.FData[nextForce].Value) * model.FData[nextForce].X;
            ++nextForce;
        }
        while (nextMoment <= model.MCount && model.MData[nextMoment].X <= x)
            moments += model.MData[nextMoment++].Value;
        loads.advanceTo(at);
        const Sum m = static_cast<Sum>(results.RA) * x / 1000 - (forces * x - forceArms) / 1000 + moments -
                      loads.momentOpen(x) / 2000000 - loads.momentClosed(x) / 1000000;
        values[i] = static_cast<double>(m);
    });
    return values;
}

} // namespace

std::vector<double> shearValues(const BeamModel& model, const TBeamResults& results, const std::vector<double>& xs)
{
    return shearSweep(model, results, xs.size(), [&](std::size_t i) { return xs[i]; });
}

std::vector<double> shearValuesAtPoints(const BeamModel& model, const TBeamResults& results)
{
    return shearSweep(model, results, static_cast<std::size_t>(results.QPointCount),
                      [&](std::size_t i) { return static_cast<double>(results.QPoints[i].X); });
}

std::vector<double> momentValuesAtPoints(const BeamModel& model, const TBeamResults& results)
{
    return momentSweep(model, results, static_cast<std::size_t>(results.MPointCount),
                       [&](std::size_t i) { return static_cast<double>(results.MPoints[i].X); });
}

// Summing n terms in double errs by at most about n units of rounding (2^-53) times the sum of
// their magnitudes: the single-section functions add one term per load, the sweep adds and removes
// each load once and then evaluates a few sums whose terms are at most as large as the bound's
// total. The two together stay under 3n + 16 units; the bound allows 4n + 32.
namespace {

double roundingSlack(const BeamModel& model)
{
    const double loads = model.FCount + model.MCount + model.QCount;
    return (4.0 * loads + 32) * std::ldexp(1.0, -53);
}

} // namespace

double shearErrorBound(const BeamModel& model, const TBeamResults& results)
{
    const double L = model.Params.Span;
    double total = std::abs(results.RA) + std::abs(results.RB);
    for (int i = 1; i <= model.FCount; ++i)
        total += std::abs(model.FData[i].Value);
    for (int i = 1; i <= model.QCount; ++i)
        total += 0.001 * std::abs(model.QData[i].Value) * L;
    return roundingSlack(model) * total + 1e-300;
}

double momentErrorBound(const BeamModel& model, const TBeamResults& results)
{
    const double L = model.Params.Span;
    double total = 0.001 * std::abs(results.RA) * L;
    for (int i = 1; i <= model.FCount; ++i)
        total += 0.001 * std::abs(model.FData[i].Value) * L;
    for (int i = 1; i <= model.MCount; ++i)
        total += std::abs(model.MData[i].Value);
    for (int i = 1; i <= model.QCount; ++i)
        total += 0.000002 * std::abs(model.QData[i].Value) * L * L;
    return roundingSlack(model) * total + 1e-300;
}

} // namespace ferun
