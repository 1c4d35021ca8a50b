#include "ExactSections.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace ferun {
namespace {

// The first index in [0, n) whose running value passes `x`, for values that never decrease.
template <class Passes> std::size_t firstPassing(const std::vector<std::int32_t>& values, Passes passes)
{
    return static_cast<std::size_t>(
        std::partition_point(values.begin(), values.end(), [&](std::int32_t v) { return !passes(v); }) -
        values.begin());
}

// The first of the ascending sections above (at or above) a position.
std::size_t firstAbove(const std::vector<double>& xs, double position)
{
    return static_cast<std::size_t>(std::upper_bound(xs.begin(), xs.end(), position) - xs.begin());
}
std::size_t firstFrom(const std::vector<double>& xs, double position)
{
    return static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), position) - xs.begin());
}

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// The sections not yet in `known`, ascending and distinct. A section of -0 or NaN, which no caller
// asks for, is left to a call of its own: sorting cannot tell -0 from 0, nor place NaN.
std::vector<double> unknownSections(std::vector<double> xs, const std::unordered_map<std::uint64_t, double>& known)
{
    std::erase_if(xs,
                  [&](double x) { return std::isnan(x) || (x == 0 && std::signbit(x)) || known.contains(bitsOf(x)); });
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

} // namespace

ExactSections::ExactSections(const BeamModel& model, const TBeamResults& results) : m_model(model), m_results(results)
{
    m_forceSums.reserve(static_cast<std::size_t>(model.FCount) + 1);
    double s = -results.RA;
    m_forceSums.push_back(s);
    std::int32_t most = INT32_MIN;
    for (int i = 1; i <= model.FCount; ++i) {
        s += model.FData[i].Value;
        m_forceSums.push_back(s);
        most = std::max(most, model.FData[i].X);
        m_forceMaxX.push_back(most);
    }
    most = INT32_MIN;
    for (int i = 1; i <= model.MCount; ++i) {
        most = std::max(most, model.MData[i].X);
        m_momentMaxX.push_back(most);
    }
    most = INT32_MIN;
    for (int i = 1; i <= model.QCount; ++i) {
        most = std::max(most, std::min(model.QData[i].XStart, model.QData[i].XEnd));
        m_loadMaxNearEnd.push_back(most);
    }
    m_loadMinStartAfter.resize(static_cast<std::size_t>(model.QCount));
    m_loadMinEndAfter.resize(static_cast<std::size_t>(model.QCount));
    std::int32_t leastStart = INT32_MAX, leastEnd = INT32_MAX;
    for (int i = model.QCount; i >= 1; --i) {
        leastStart = std::min(leastStart, model.QData[i].XStart);
        leastEnd = std::min(leastEnd, model.QData[i].XEnd);
        m_loadMinStartAfter[static_cast<std::size_t>(i - 1)] = leastStart;
        m_loadMinEndAfter[static_cast<std::size_t>(i - 1)] = leastEnd;
    }
}

double ExactSections::shear(double x)
{
    const auto [slot, added] = m_shears.try_emplace(bitsOf(x), 0.0);
    if (added)
        slot->second = computeShears({x})[0];
    return slot->second;
}

double ExactSections::moment(double x)
{
    const auto [slot, added] = m_moments.try_emplace(bitsOf(x), 0.0);
    if (added)
        slot->second = computeMoments({x})[0];
    return slot->second;
}

void ExactSections::prepareShears(std::vector<double> xs)
{
    xs = unknownSections(std::move(xs), m_shears);
    const std::vector<double> values = computeShears(xs);
    for (std::size_t k = 0; k < xs.size(); ++k)
        m_shears.emplace(bitsOf(xs[k]), values[k]);
}

void ExactSections::prepareMoments(std::vector<double> xs)
{
    xs = unknownSections(std::move(xs), m_moments);
    const std::vector<double> values = computeMoments(xs);
    for (std::size_t k = 0; k < xs.size(); ++k)
        m_moments.emplace(bitsOf(xs[k]), values[k]);
}

// shearAt at each section: the forces up to the first one past the section, then the distributed
// loads up to the first one that starts and ends at or past it. That load stops the scan for every
// section it stops: the sections a load reaches are those above the running maximum of the
// smaller ends so far.
std::vector<double> ExactSections::computeShears(const std::vector<double>& xs) const
{
    const std::size_t n = xs.size();
    std::vector<double> s(n, 0.0);
    if (!m_results.CalcDone)
        return s;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = xs[k];
        s[k] = m_forceSums[firstPassing(m_forceMaxX, [&](std::int32_t most) { return most > x; })];
    }
    for (int i = 1; i <= m_model.QCount; ++i) {
        const std::size_t reached = firstAbove(xs, m_loadMaxNearEnd[static_cast<std::size_t>(i - 1)]);
        if (reached == n)
            break;
        const TDistLoad& q = m_model.QData[i];
        // Within the stretch (XStart < x <= XEnd) a part of the load, past it all of it.
        const std::size_t from = std::max(reached, firstAbove(xs, q.XStart));
        const std::size_t to = std::max(from, firstAbove(xs, q.XEnd));
        for (std::size_t k = from; k < to; ++k)
            s[k] += 0.001 * q.Value * (xs[k] - q.XStart);
        const double whole = 0.001 * q.Value * (q.XEnd - q.XStart);
        for (std::size_t k = reached; k < from; ++k)
            s[k] += whole;
        for (std::size_t k = to; k < n; ++k)
            s[k] += whole;
    }
    const double L = m_model.Params.Span;
    for (std::size_t k = 0; k < n; ++k) {
        if (L == xs[k])
            s[k] -= m_results.RB;
        s[k] = -s[k];
    }
    return s;
}

// momentAt at each section: the forces before the first one at or past the section, the moments up
// to the first one past it, and every distributed load that has begun or ends at the section.
std::vector<double> ExactSections::computeMoments(const std::vector<double>& xs) const
{
    const std::size_t n = xs.size();
    std::vector<double> m(n, 0.0);
    if (!m_results.CalcDone || n == 0)
        return m;
    for (std::size_t k = 0; k < n; ++k)
        m[k] = 0.001 * m_results.RA * xs[k];
    for (int i = 1; i <= m_model.FCount; ++i) {
        const std::size_t reached = firstAbove(xs, m_forceMaxX[static_cast<std::size_t>(i - 1)]);
        if (reached == n)
            break;
        const TForceLoad& f = m_model.FData[i];
        for (std::size_t k = reached; k < n; ++k)
            m[k] -= 0.001 * f.Value * (xs[k] - f.X);
    }
    for (int i = 1; i <= m_model.MCount; ++i) {
        const std::size_t reached = firstFrom(xs, m_momentMaxX[static_cast<std::size_t>(i - 1)]);
        if (reached == n)
            break;
        for (std::size_t k = reached; k < n; ++k)
            m[k] += m_model.MData[i].Value;
    }
    // From the first load after which every one starts at or past the last section and ends past
    // it, momentAt's scan only skips loads.
    const double last = xs.back();
    const auto loads =
        static_cast<int>(std::max(firstPassing(m_loadMinStartAfter, [&](std::int32_t least) { return least >= last; }),
                                  firstPassing(m_loadMinEndAfter, [&](std::int32_t least) { return least > last; })));
    for (int i = 1; i <= loads; ++i) {
        const TDistLoad& q = m_model.QData[i];
        const double a = q.XStart, b = q.XEnd;
        // Within the stretch (a < x <= b) a part of the load; from its end on (x >= b) all of it,
        // for a zero-length load at the section too; before the end nothing.
        const std::size_t from = firstAbove(xs, a);
        const std::size_t to = std::max(from, firstAbove(xs, b));
        for (std::size_t k = from; k < to; ++k)
            m[k] -= 0.0000005 * q.Value * ((xs[k] - a) * (xs[k] - a));
        const std::size_t whole = from < to ? to : firstFrom(xs, b);
        for (std::size_t k = whole; k < n; ++k)
            m[k] -= 0.000001 * q.Value * (b - a) * ((xs[k] - b) + (b - a) / 2);
    }
    return m;
}

} // namespace ferun
