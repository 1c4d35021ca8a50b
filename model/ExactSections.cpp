#include "ExactSections.h"

#include <algorithm>
#include <bit>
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
    const auto [slot, added] = m_shears.try_emplace(std::bit_cast<std::uint64_t>(x), 0.0);
    if (added)
        slot->second = computeShear(x);
    return slot->second;
}

double ExactSections::moment(double x)
{
    const auto [slot, added] = m_moments.try_emplace(std::bit_cast<std::uint64_t>(x), 0.0);
    if (added)
        slot->second = computeMoment(x);
    return slot->second;
}

double ExactSections::computeShear(double x) const
{
    if (!m_results.CalcDone)
        return 0.0;
    // shearAt adds the forces up to the first one past x.
    double s = m_forceSums[firstPassing(m_forceMaxX, [&](std::int32_t most) { return most > x; })];
    for (int i = 1; i <= m_model.QCount; ++i) {
        const TDistLoad& q = m_model.QData[i];
        if (q.XStart < x && q.XEnd >= x)
            s += 0.001 * q.Value * (x - q.XStart);
        else if (q.XEnd >= x)
            break;
        else
            s += 0.001 * q.Value * (q.XEnd - q.XStart);
    }
    if (static_cast<double>(m_model.Params.Span) == x)
        s -= m_results.RB;
    return -s;
}

double ExactSections::computeMoment(double x) const
{
    if (!m_results.CalcDone)
        return 0.0;
    double m = 0.001 * m_results.RA * x;
    const auto forces = static_cast<int>(firstPassing(m_forceMaxX, [&](std::int32_t most) { return most >= x; }));
    for (int i = 1; i <= forces; ++i) {
        const TForceLoad& f = m_model.FData[i];
        m -= 0.001 * f.Value * (x - f.X);
    }
    const auto moments = static_cast<int>(firstPassing(m_momentMaxX, [&](std::int32_t most) { return most > x; }));
    for (int i = 1; i <= moments; ++i)
        m += m_model.MData[i].Value;
    // From the first load after which every one starts at or past x and ends past it, momentAt's
    // scan only skips loads.
    const auto skipped = std::max(firstPassing(m_loadMinStartAfter, [&](std::int32_t least) { return least >= x; }),
                                  firstPassing(m_loadMinEndAfter, [&](std::int32_t least) { return least > x; }));
    for (int i = 1; i <= static_cast<int>(skipped); ++i) {
        const TDistLoad& q = m_model.QData[i];
        const double a = q.XStart, b = q.XEnd;
        if (a < x && b >= x)
            m -= 0.0000005 * q.Value * ((x - a) * (x - a));
        else if (b > x)
            continue;
        else
            m -= 0.000001 * q.Value * (b - a) * ((x - b) + (b - a) / 2);
    }
    return m;
}

} // namespace ferun
