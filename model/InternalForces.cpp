/*
 * Computes shear and moment at one section by adding up, from the left end, the left reaction and
 * every load the section has already passed. The early exits in the loops depend on each load
 * table being sorted by position. The capitalised forms pass in the model's own results.
 */
#include "InternalForces.h"

namespace ferun {

// The scans stop at the first load past the section: the tables are sorted by position.
// The factors 0.001, 0.0000005 and 0.000001 turn mm and kN/m into kN and kN·m.

double shearAt(const BeamModel& model, const TBeamResults& results, double x)
{
    if (!results.CalcDone)
        return 0.0;
    // The sum starts from minus RA and is negated on return, so the result is RA less the loads
    // passed, minus RB once the section reaches the span.
    double s = -results.RA;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        // A force standing exactly at x is counted, which gives the shear just to the right of it.
        if (f.X > x)
            break;
        s += f.Value;
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        // An open stretch adds only its part from XStart to x. A closed stretch adds its whole
        // length. A stretch starting at or after x ends the scan.
        if (q.XStart < x && q.XEnd >= x)
            s += 0.001 * q.Value * (x - q.XStart);
        else if (q.XEnd >= x)
            break;
        else
            s += 0.001 * q.Value * (q.XEnd - q.XStart);
    }
    if (static_cast<double>(model.Params.Span) == x)
        s -= results.RB;
    return -s;
}

double momentAt(const BeamModel& model, const TBeamResults& results, double x)
{
    if (!results.CalcDone)
        return 0.0;
    double m = 0.001 * results.RA * x;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        // A force at x has no lever arm, so stopping at f.X >= x changes nothing.
        if (f.X >= x)
            break;
        m -= 0.001 * f.Value * (x - f.X);
    }
    for (int i = 1; i <= model.MCount; ++i) {
        const TMomentLoad& c = model.MData[i];
        if (c.X > x)
            break;
        m += c.Value;
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        const double a = q.XStart, b = q.XEnd;
        // A closed stretch acts as its resultant at its middle, for example q 2, a 0, b 1000, x
        // 2000 gives 0.000001·2·1000·1500 = 3.
        if (a < x && b >= x)
            m -= 0.0000005 * q.Value * ((x - a) * (x - a));
        else if (b > x)
            continue;
        else
            m -= 0.000001 * q.Value * (b - a) * ((x - b) + (b - a) / 2);
    }
    return m;
}

double ShearAt(const BeamModel& model, double x) { return shearAt(model, model.Results, x); }

double MomentAt(const BeamModel& model, double x) { return momentAt(model, model.Results, x); }

} // namespace ferun
