#include "ElasticLine.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ferun {

// With w downward, E·J·w'' = -M. Integrating M along the beam gives at each cut the running
// integrals ∫M and ∫∫M; the supports fix the slope at the left end. Each piece then keeps its own
// deflection and slope at its start, so a deflection is a short polynomial in the distance from the
// piece's start: no large terms cancel near the supports.

ElasticLine::ElasticLine(std::vector<BeamPiece> pieces, double span, double stiffness)
    : m_stiffness(stiffness)
{
    m_pieces.reserve(pieces.size());
    double area = 0, moment = 0;
    for (const BeamPiece& f : pieces) {
        m_pieces.push_back({f, area, moment});
        const double d = f.length;
        moment += d * (area + d * (f.M / 2 + d * (f.V / 6 - d * f.q / 24)));
        area += d * (f.M + d * (f.V / 2 - d * f.q / 6));
    }
    // Zero deflection at the span: E·J·w(L) = rotation·L - ∫∫M = 0.
    m_rotation = span > 0 ? moment / span : 0.0;
    for (Piece& p : m_pieces) {
        p.deflection = m_rotation * p.forces.x - p.deflection;
        p.slope = m_rotation - p.slope;
    }
    findExtremes();
}

std::size_t ElasticLine::pieceAt(double x) const
{
    const auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), x,
                                        [](double at, const Piece& p) { return at < p.forces.x; });
    return after == m_pieces.begin() ? 0 : static_cast<std::size_t>(after - m_pieces.begin()) - 1;
}

double ElasticLine::deflection(const Piece& p, double t) const
{
    const BeamPiece& f = p.forces;
    return (p.deflection + t * (p.slope - t * (f.M / 2 + t * (f.V / 6 - t * f.q / 24)))) / m_stiffness;
}

double ElasticLine::slope(const Piece& p, double t) const
{
    const BeamPiece& f = p.forces;
    return p.slope - t * (f.M + t * (f.V / 2 - t * f.q / 6));
}

double ElasticLine::at(double x) const
{
    if (m_pieces.empty())
        return 0.0;
    const Piece& p = m_pieces[pieceAt(x)];
    return deflection(p, x - p.forces.x);
}

ElasticLine::Point ElasticLine::largest() const
{
    return std::fabs(m_lowest.f) >= std::fabs(m_highest.f) ? m_lowest : m_highest;
}

void ElasticLine::consider(double x, double f)
{
    if (f > m_lowest.f)
        m_lowest = {x, f};
    if (f < m_highest.f)
        m_highest = {x, f};
}

namespace {

// The zeros of M(t) = M + V·t - q·t²/2 strictly inside (0, d), ascending: where the slope of a
// piece turns, so that between them it is monotone.
std::vector<double> momentZeros(const BeamPiece& f)
{
    std::vector<double> roots;
    // Scaled to the largest coefficient, so that the discriminant neither underflows for tiny loads
    // nor overflows for huge ones.
    const double scale = std::max({std::fabs(f.q), std::fabs(f.V), std::fabs(f.M)});
    if (!(scale > 0) || !std::isfinite(scale))
        return roots;
    const double a = -f.q / 2 / scale, b = f.V / scale, c = f.M / scale;
    if (a == 0) {
        if (b != 0)
            roots.push_back(-c / b);
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double h = -(b + std::copysign(std::sqrt(disc), b)) / 2;
            if (h != 0) {
                roots.push_back(h / a);
                roots.push_back(c / h);
            } else {
                roots.push_back(0.0);
            }
        }
    }
    std::vector<double> inside;
    for (double t : roots)
        if (t > 0 && t < f.length)
            inside.push_back(t);
    std::sort(inside.begin(), inside.end());
    return inside;
}

} // namespace

void ElasticLine::findExtremes()
{
    for (const Piece& p : m_pieces) {
        consider(p.forces.x, deflection(p, 0));
        if (!(p.forces.length > 0))
            continue;
        std::vector<double> bounds{0.0};
        for (double t : momentZeros(p.forces))
            bounds.push_back(t);
        bounds.push_back(p.forces.length);
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            double lo = bounds[i], hi = bounds[i + 1];
            double sLo = slope(p, lo);
            const double sHi = slope(p, hi);
            if (sLo == 0 && i > 0) // level exactly where the moment changes sign
                consider(p.forces.x + lo, deflection(p, lo));
            if (!((sLo > 0 && sHi < 0) || (sLo < 0 && sHi > 0)))
                continue;
            // The slope is monotone here: halve until the interval cannot shrink any more.
            for (int step = 0; step < 200; ++step) {
                const double mid = lo + (hi - lo) / 2;
                if (!(mid > lo && mid < hi))
                    break;
                const double s = slope(p, mid);
                if (s == 0) {
                    lo = hi = mid;
                    break;
                }
                if ((s > 0) == (sLo > 0)) {
                    lo = mid;
                    sLo = s;
                } else {
                    hi = mid;
                }
            }
            const double t = lo + (hi - lo) / 2;
            consider(p.forces.x + t, deflection(p, t));
        }
    }
}

ElasticLine serviceElasticLine(const BeamCuts& cuts, double loadFactor, double uniform, double jx)
{
    return ElasticLine(beamPieces(cuts, 1.0 / loadFactor, uniform), cuts.span, sectionStiffness(jx));
}

std::int32_t spanRatio(double span, double f)
{
    constexpr std::int32_t Unbounded = std::numeric_limits<std::int32_t>::max();
    const double ratio = span / std::fabs(f);
    if (!(ratio < static_cast<double>(Unbounded)))
        return Unbounded;
    return roundHalfEven(ratio);
}

} // namespace ferun
