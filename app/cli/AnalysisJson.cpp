#include "AnalysisJson.h"

#include <QJsonArray>

namespace ferun {
namespace {

QJsonObject extremum(const TExtremum& e) { return QJsonObject{{"x", e.X}, {"value", e.Value}}; }

} // namespace

QJsonObject analysisJson(const BeamModel& model)
{
    const TBeamResults& r = model.Results;
    QJsonArray forces, moments, loads, qPoints, mPoints;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        forces.append(QJsonObject{{"value", f.Value}, {"x", f.X}, {"number", f.Number}});
    }
    for (int i = 1; i <= model.MCount; ++i) {
        const TMomentLoad& m = model.MData[i];
        moments.append(QJsonObject{{"value", m.Value}, {"x", m.X}, {"number", m.Number}});
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        loads.append(QJsonObject{{"value", q.Value}, {"start", q.XStart}, {"end", q.XEnd}, {"number", q.Number}});
    }
    for (int i = 0; i < r.QPointCount; ++i)
        qPoints.append(QJsonArray{r.QPoints[i].X, r.QPoints[i].Q});
    for (int i = 0; i < r.MPointCount; ++i)
        mPoints.append(QJsonArray{r.MPoints[i].X, r.MPoints[i].Node});

    return QJsonObject{
        {"span", model.Params.Span},
        {"RA", r.RA},
        {"RB", r.RB},
        {"forces", forces},
        {"moments", moments},
        {"loads", loads},
        {"q_points", qPoints},
        {"m_points", mPoints},
        {"q_max", extremum(r.QMax)},
        {"q_min", extremum(r.QMin)},
        {"m_max", extremum(r.MMax)},
        {"m_min", extremum(r.MMin)},
        {"calc_done", r.CalcDone},
    };
}

} // namespace ferun
