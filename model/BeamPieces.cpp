/*
 * Turns the beam's load tables into cuts sorted along the span, walks the cuts left to right to
 * build pieces carrying their moment, shear and intensity, and finds the largest shear and moment
 * on those pieces. The cuts hold unscaled values in N and mm, so one set serves any scale and
 * uniform load.
 */
#include "BeamPieces.h"

#include <algorithm>
#include <cmath>

namespace ferun {

BeamCuts beamCuts(const BeamModel& model)
{
    BeamCuts result;
    // Without computed results no cuts are built, and beamPieces then returns no pieces.
    if (!model.Results.CalcDone)
        return result;
    result.span = model.Params.Span;
    result.leftReaction = 1000.0 * model.Results.RA;

    std::vector<BeamCut> events;
    events.reserve(static_cast<std::size_t>(model.FCount + model.MCount + 2 * model.QCount + 2));
    events.push_back({0.0, 0, 0, 0});
    events.push_back({result.span, 0, 0, 0});
    for (int i = 1; i <= model.FCount; ++i)
        events.push_back({static_cast<double>(model.FData[i].X), 1000.0 * model.FData[i].Value, 0, 0});
    for (int i = 1; i <= model.MCount; ++i)
        events.push_back({static_cast<double>(model.MData[i].X), 0, 1000000.0 * model.MData[i].Value, 0});
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        if (q.XStart >= q.XEnd) // a stretch of no length carries nothing
            continue;
        events.push_back({static_cast<double>(q.XStart), 0, 0, q.Value});
        events.push_back({static_cast<double>(q.XEnd), 0, 0, -q.Value});
    }
    std::sort(events.begin(), events.end(), [](const BeamCut& a, const BeamCut& b) { return a.x < b.x; });

    for (const BeamCut& e : events) {
        // Events at one x, from any table, merge by summing, so each cut holds the net force,
        // moment and change of intensity there.
        if (result.cuts.empty() || result.cuts.back().x != e.x) {
            result.cuts.push_back(e);
            continue;
        }
        BeamCut& at = result.cuts.back();
        at.force += e.force;
        at.moment += e.moment;
        at.load += e.load;
    }
    return result;
}

std::vector<BeamPiece> beamPieces(const BeamCuts& cuts, double scale, double uniform)
{
    std::vector<BeamPiece> pieces;
    pieces.reserve(cuts.cuts.size());
    // Shear just right of the left support is the scaled reaction plus half the uniform load, e.g.
    // 500 N for 1 N/mm over 1000 mm.
    double V = scale * cuts.leftReaction + uniform * cuts.span / 2;
    double M = 0;
    double q = uniform;
    for (std::size_t k = 0; k < cuts.cuts.size(); ++k) {
        const BeamCut& cut = cuts.cuts[k];
        V -= scale * cut.force;
        M += scale * cut.moment;
        q += scale * cut.load;
        const double length = k + 1 < cuts.cuts.size() ? cuts.cuts[k + 1].x - cut.x : 0.0;
        pieces.push_back({cut.x, length, M, V, q});
        // Carries M and V to the piece's end; in that example M gains 500·1000 − 1·1000²/2 = 0 and
        // V becomes −500.
        M += (V - q * length / 2) * length;
        V -= q * length;
    }
    return pieces;
}

LargestForces largestForces(const std::vector<BeamPiece>& pieces)
{
    double shear = 0, moment = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const BeamPiece& p = pieces[k];
        const double d = p.length;
        // Just right of the cut, and just left of the next one (at the span: -RB).
        shear = std::max({shear, std::fabs(p.V), std::fabs(p.V - p.q * d)});
        moment = std::max({moment, std::fabs(p.M), std::fabs(p.M + (p.V - p.q * d / 2) * d)});
        if (p.q != 0) {
            const double t = p.V / p.q; // where the shear crosses zero
            // There q·t = V, so M + V·t − q·t²/2 reduces to M + V·t/2; in the example that is
            // 125000 N·mm at t 500.
            if (t > 0 && t < d)
                moment = std::max(moment, std::fabs(p.M + p.V * t / 2));
        }
    }
    return {shear / 1000.0, moment / 1000000.0};
}

} // namespace ferun
