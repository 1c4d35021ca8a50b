#pragma once

#include "BeamPieces.h"

#include <cstdint>
#include <vector>

namespace ferun {

inline constexpr double ElasticModulus = 206000.0; // MPa, rolled steel

// The elastic line of the simply supported beam: M / (E·J) integrated twice, piece by piece, with
// the deflection zero at both supports. On each piece the deflection is a quartic, so it is known
// in closed form everywhere; its extremes lie at a cut or where the slope of a piece is zero.
// Deflections are in mm, downward positive (as the loads of the tables act).
class ElasticLine {
public:
    // `stiffness` is E·J in N·mm².
    ElasticLine(std::vector<BeamPiece> pieces, double span, double stiffness);

    double at(double x) const;

    struct Point {
        double x = 0; // mm
        double f = 0; // mm
    };
    // The largest downward and the largest upward deflection (f >= 0 and f <= 0; at x 0 when the
    // beam deflects only one way), and of the two the one of larger magnitude (the downward one on
    // a tie).
    Point lowest() const { return m_lowest; }
    Point highest() const { return m_highest; }
    Point largest() const;

private:
    struct Piece {
        BeamPiece forces;
        // E·J times the slope and the deflection at the piece's start (while the line is being
        // built: ∫M and ∫∫M from the left support, before the supports fix the rotation).
        double slope = 0;
        double deflection = 0;
    };
    std::size_t pieceAt(double x) const;
    double deflection(const Piece& p, double t) const;
    double slope(const Piece& p, double t) const;
    void findExtremes();
    void consider(double x, double f);

    std::vector<Piece> m_pieces;
    double m_stiffness;
    double m_rotation = 0; // E·J times the slope at the left support
    Point m_lowest, m_highest;
};

// E·J of a section in N·mm², from its moment of inertia in cm⁴ (1 cm⁴ = 10⁴ mm⁴).
inline double sectionStiffness(double jx) { return ElasticModulus * jx * 10000.0; }

// The elastic line of the analysed beam's table loads divided by `loadFactor` (their service
// values), plus a uniform service load (kN/m) over the whole span, for a section of moment of
// inertia `jx` (cm⁴) with E = 206000 MPa.
ElasticLine serviceElasticLine(const BeamCuts& cuts, double loadFactor, double uniform, double jx);

// The span over |f| rounded as the deflection ratio is (halves to even), capped at 2147483647 for
// a beam that does not deflect at all.
std::int32_t spanRatio(double span, double f);

} // namespace ferun
