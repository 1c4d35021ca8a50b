#include "SchemeDrawing.h"

#include "BeamPieces.h"
#include "ElasticLine.h"
#include "ExactSections.h"
#include "NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace ferun {
namespace {

// Nearest pixel, halves to even. A scale that degenerates (a paint box too narrow for the beam, a
// diagram of vanishing height) must not end the paint: such coordinates are pinned far outside the
// picture instead of overflowing.
int pixel(double v)
{
    constexpr double Far = 1 << 30;
    if (std::isnan(v))
        return 0;
    if (v > Far)
        return static_cast<int>(Far);
    if (v < -Far)
        return -static_cast<int>(Far);
    const double r = v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    return static_cast<int>(r);
}

// Scales are single precision, as the picture was always laid out with them.
double singleScale(double pixels, double units) { return static_cast<float>(pixels / units); }

// Records primitives with the canvas state they are drawn in.
class Canvas {
public:
    explicit Canvas(const TextWidth& textWidth) : m_textWidth(textWidth) {}

    Pen pen;
    Brush brush;
    TColor fontColor = clBlack;

    void line(int x1, int y1, int x2, int y2) { add(PrimitiveKind::Line, {{x1, y1}, {x2, y2}}); }
    void polyline(std::vector<PixelPoint> points) { add(PrimitiveKind::Polyline, std::move(points)); }
    void rectangle(int x1, int y1, int x2, int y2) { add(PrimitiveKind::Rectangle, {{x1, y1}, {x2, y2}}); }
    void ellipse(int x1, int y1, int x2, int y2) { add(PrimitiveKind::Ellipse, {{x1, y1}, {x2, y2}}); }
    void glyph(GlyphIndex index, int x, int y)
    {
        add(PrimitiveKind::Glyph, {{x, y}});
        m_primitives.back().glyph = index;
    }
    void text(int x, int y, std::string s)
    {
        add(PrimitiveKind::Text, {{x, y}});
        m_primitives.back().text = std::move(s);
    }
    int width(const std::string& s) const { return m_textWidth(s); }

    std::vector<Primitive> take() { return std::move(m_primitives); }

private:
    void add(PrimitiveKind kind, std::vector<PixelPoint> points)
    {
        Primitive p;
        p.kind = kind;
        p.points = std::move(points);
        p.pen = pen;
        p.brush = brush;
        p.fontColor = fontColor;
        m_primitives.push_back(std::move(p));
    }

    const TextWidth& m_textWidth;
    std::vector<Primitive> m_primitives;
};

class SchemeDrawing {
public:
    SchemeDrawing(const BeamModel& model, const DrawingView& view, const TextWidth& textWidth)
        : m(model), r(model.Results), v(view), t(view.toggles), c(textWidth), X2(view.width - RightMargin),
          B(BandPitch * model.QCount + BeamTop), G(B + SchemeToDiagrams), H(view.height),
          decimals(numberFormatDecimals(model.Params.NumFormat))
    {
    }

    Drawing draw()
    {
        drawBeamAndSupports();
        kx = singleScale(X2 - X1, m.Params.Span);
        drawForces();
        drawMoments();
        drawDistributedLoads();
        if (r.CalcDone)
            drawReactions();
        Drawing result;
        const bool qDrawn = r.CalcDone && r.QDiagramReady && std::abs(r.QMax.Value) + std::abs(r.QMin.Value) > 0;
        if (qDrawn)
            drawShearDiagram();
        else
            result.clearQDiagramReady = true;
        // M no longer depends on Q being drawn: a beam can bend with every rounded shear at zero.
        if (r.CalcDone && r.MDiagramReady)
            drawMomentDiagram(qDrawn);
        if (t.DeflectionShow && r.CalcDone)
            drawDeflectionBand();
        result.primitives = c.take();
        return result;
    }

private:
    static constexpr int X1 = LeftSupportX;

    int px(double x) const { return pixel(x * kx + X1); }

    // ShearAt and MomentAt, bit for bit, at the cost of the loads left of the section and each section
    // once: labels that tie with a rounding boundary can be thousands, and share their sections.
    ExactSections& sections()
    {
        if (!m_exact)
            m_exact.emplace(m, r);
        return *m_exact;
    }

    // Whether printing a stored value could differ from printing the exact value: a rounding
    // boundary of the printed digits, or a sign, within its error; or a stored value (or error) that
    // is no number, where a running sum overflowed.
    bool printingMayDiffer(double v, double error) const
    {
        const double unit = std::pow(10.0, -decimals);
        const double margin = error + std::abs(v) * 1e-15;
        const double scaled = std::abs(v) / unit;
        return !(std::abs(v) > unit / 2 + margin) || !(std::abs(scaled - std::floor(scaled) - 0.5) * unit > margin);
    }

    // The value the analysis stored for point k, unless printing it could differ from printing the
    // exact value: then the exact one, from the single-section function.
    template <class Exact>
    double storedOr(const std::vector<double>& stored, double error, int k, const Exact& exact) const
    {
        if (static_cast<std::size_t>(k) >= stored.size())
            return exact();
        const double v = stored[static_cast<std::size_t>(k)];
        return printingMayDiffer(v, error) ? exact() : v;
    }
    template <class Exact> double storedValue(const std::vector<double>& stored, int k, const Exact& exact) const
    {
        return static_cast<std::size_t>(k) < stored.size() ? stored[static_cast<std::size_t>(k)] : exact();
    }
    std::string nf(double value) const { return formatNumber(m.Params.NumFormat, value, v.decimalSeparator); }
    std::string loadLabel(int number, double value, const char* unit) const
    {
        return t.NumberShow ? std::to_string(number) : nf(value) + unit;
    }
    void gridLine(int x)
    {
        if (t.GridShow)
            c.line(x, G, x, H);
    }

    void drawBeamAndSupports()
    {
        c.fontColor = m.View.MainColor;
        c.pen = {m.View.MainColor, 4};
        c.line(X1, B, X2, B);
        c.glyph(GlyphIndex::OPLEFT, X1 - 16, B - 6);
        c.glyph(GlyphIndex::OPRIGHT, X2 - 16, B - 6);
        c.pen.width = 1;
        const int supportEnd = t.GridShow ? H : B + SchemeToDiagrams;
        c.line(X1, B, X1, supportEnd);
        c.line(X2, B, X2, supportEnd);
        c.line(X1, B + 55, X2, B + 55);
        c.brush.style = BrushStyle::Clear;
        const std::string span = "L=" + std::to_string(m.Params.Span) + " мм";
        c.text((X1 + X2 - c.width(span)) / 2, B + 42, span);
    }

    void drawForces()
    {
        if (m.FCount <= 0 || !t.FShow)
            return;
        for (int i = 1; i <= m.FCount; ++i) {
            const TForceLoad& f = m.FData[i];
            const int x = px(f.X);
            gridLine(x);
            c.glyph(f.Value < 0 ? GlyphIndex::F_UP : GlyphIndex::F_DOWN, x - 16, B - 30);
            const std::string label = loadLabel(f.Number, f.Value, "кН");
            if (i == 1)
                c.text(x + 1, B - 25, label);
            else if (static_cast<double>(f.X) - m.FData[i - 1].X > 30 / kx)
                c.text(x + 3, B - 25, label);
            else // the previous force is within 30 pixels: stagger the label upwards
                c.text(x + 3, B - 35, label);
        }
    }

    void drawMoments()
    {
        c.fontColor = m.View.MColor;
        if (m.MCount <= 0 || !t.MShow)
            return;
        for (int i = 1; i <= m.MCount; ++i) {
            const TMomentLoad& moment = m.MData[i];
            const int x = px(moment.X);
            gridLine(x);
            c.glyph(moment.Value < 0 ? GlyphIndex::M_CCW : GlyphIndex::M_CW, x - 16, B - 16);
            const std::string label = loadLabel(moment.Number, moment.Value, "кН*м");
            c.text(x - c.width(label) / 2, B + 15, label);
        }
    }

    void drawDistributedLoads()
    {
        c.brush = {BrushStyle::VerticalHatch, HatchGreen};
        c.fontColor = m.View.QColor;
        if (m.QCount <= 0 || !t.QShow)
            return;
        const int T = B - 15;
        for (int i = 1; i <= m.QCount; ++i) {
            const TDistLoad& q = m.QData[i];
            const int xs = px(q.XStart);
            const int w = pixel((static_cast<double>(q.XEnd) - q.XStart) * kx);
            if (t.GridShow) {
                c.line(xs, G, xs, H);
                c.line(xs + w, G, xs + w, H);
            }
            const int bottom = T - BandPitch * i;
            c.rectangle(xs, bottom - 10, xs + w, bottom);
            // The thick edge faces the way the load acts: downward loads press on the lower edge.
            c.pen.width = 3;
            const int edge = q.Value >= 0 ? bottom : bottom - 10;
            c.line(xs, edge, xs + w, edge);
            c.pen.width = 1;
            const std::string label = loadLabel(q.Number, q.Value, "кН/м");
            c.text(xs + (w - c.width(label)) / 2, bottom - 24, label);
        }
    }

    void drawReactions()
    {
        c.glyph(r.RA > 0 ? GlyphIndex::F_UP : GlyphIndex::F_DOWN, X1 - 16, B + 25);
        c.text(X1 + 3, B + 35, nf(r.RA) + " Кн");
        c.glyph(r.RB > 0 ? GlyphIndex::F_UP : GlyphIndex::F_DOWN, X2 - 16, B + 25);
        const std::string rb = nf(r.RB) + " Кн";
        c.text(X2 - 3 - c.width(rb), B + 35, rb);
    }

    void diagramName(int axisY, const char* name)
    {
        c.ellipse(X1 - 32, axisY - 10, X1 - 2, axisY + 15);
        c.text(X1 - 30, axisY - 5, name);
    }

    void axis(int y)
    {
        c.pen.width = 3;
        c.line(X2, y, X1, y);
        c.pen.width = 1;
    }

    std::string extremeText(const char* which, const TExtremum& e, const char* unit) const
    {
        return std::string(which) + "[" + std::to_string(e.X) + "]=" + nf(e.Value) + unit;
    }

    std::string pointCount(int count) const { return "Размер массива: " + std::to_string(count) + " эл"; }

    void drawShearDiagram()
    {
        kQ = singleScale(m.View.QScale, std::abs(r.QMax.Value) + std::abs(r.QMin.Value));
        yQ = G + pixel(std::abs(r.QMax.Value) * kQ);
        c.fontColor = c.pen.color = m.View.QColor;
        c.brush.style = BrushStyle::Clear;
        diagramName(yQ, "Эп.Q");
        c.text(5, yQ - 20, extremeText("Max", r.QMax, "кН"));
        c.text(5, yQ - 35, extremeText("Min", r.QMin, "кН"));
        c.text(5, yQ - 50, pointCount(r.QPointCount));
        axis(yQ);

        // Whole-kN vertices on a scale set by the exact extremes can overshoot a small diagram:
        // keep them inside the diagram's band.
        const int top = G, bottom = G + m.View.QScale;
        // A first pass lists the sections whose labels will need the exact value, computed together.
        std::vector<double> wanted;
        for (int k = 0; k < r.QPointCount; ++k)
            storedOr(r.QValues, r.QValueError, k, [&] {
                wanted.push_back(r.QPoints[static_cast<std::size_t>(k)].X);
                return 0.0;
            });
        if (!wanted.empty())
            sections().prepareShears(std::move(wanted));

        std::vector<PixelPoint> line{{X1, yQ}};
        std::vector<std::pair<PixelPoint, std::string>> labels;
        for (int k = 0; k < r.QPointCount; ++k) {
            const TQPoint& p = r.QPoints[static_cast<std::size_t>(k)];
            const PixelPoint vertex{px(p.X), std::clamp(yQ - pixel(p.Q * kQ), top, bottom)};
            line.push_back(vertex);
            const auto exact = [&] { return sections().shear(p.X); };
            labels.emplace_back(vertex, nf(storedOr(r.QValues, r.QValueError, k, exact)));
        }
        line.push_back({X2, yQ});
        c.polyline(std::move(line));
        for (auto& [at, text] : labels)
            c.text(at.x, at.y, std::move(text));
    }

    void drawMomentDiagram(bool qDrawn)
    {
        const double mMax = sections().moment(r.MMax.X), mMin = sections().moment(r.MMin.X);
        if (!(std::abs(mMax) + std::abs(mMin) > 0))
            return;
        const double kM = singleScale(m.View.MScale, std::abs(mMax) + std::abs(mMin));
        // The top of the M diagram, its most negative moment, lies 20 pixels below the lowest point
        // of the Q diagram. A term whose value is not negative reaches neither below the Q axis nor
        // above the M axis and adds nothing.
        int yM = (qDrawn ? yQ : G) + DiagramGap;
        if (qDrawn) {
            const double qLow = sections().shear(r.QMin.X);
            if (qLow < 0)
                yM += pixel(std::abs(qLow) * kQ);
        }
        if (mMin < 0)
            yM += pixel(std::abs(mMin) * kM);

        c.fontColor = c.pen.color = m.View.MColor;
        c.brush.style = BrushStyle::Clear;
        diagramName(yM, "Эп.M");
        c.text(5, yM + 15, extremeText("Max", r.MMax, "кН*м"));
        c.text(5, yM + 30, extremeText("Min", r.MMin, "кН*м"));
        c.text(5, yM + 45, pointCount(r.MPointCount));
        axis(yM);

        // The moment a point is drawn with: its stored value, or the exact one where the label or
        // the vertex could come out otherwise.
        const auto drawnMoment = [&](int k, const auto& exact) {
            const bool labelled = r.MPoints[static_cast<std::size_t>(k)].Node || t.MApproxShow;
            double moment = labelled ? storedOr(r.MValues, r.MValueError, k, exact) : storedValue(r.MValues, k, exact);
            // The vertex too is placed as the exact moment would place it.
            const double y = yM + moment * kM;
            if (!(std::abs(y - std::floor(y) - 0.5) > std::abs(r.MValueError * kM) + 1e-9))
                moment = exact();
            return moment;
        };
        // A first pass lists the sections that will need the exact value, computed together.
        std::vector<double> wanted;
        for (int k = 0; k < r.MPointCount; ++k)
            drawnMoment(k, [&] {
                const double x = r.MPoints[static_cast<std::size_t>(k)].X;
                if (wanted.empty() || wanted.back() != x)
                    wanted.push_back(x);
                return static_cast<std::size_t>(k) < r.MValues.size() ? r.MValues[static_cast<std::size_t>(k)] : 0.0;
            });
        if (!wanted.empty())
            sections().prepareMoments(std::move(wanted));

        std::vector<PixelPoint> line{{X1, yM}};
        std::vector<std::pair<PixelPoint, std::string>> labels;
        for (int k = 0; k < r.MPointCount; ++k) {
            const TMPoint& p = r.MPoints[static_cast<std::size_t>(k)];
            const double moment = drawnMoment(k, [&] { return sections().moment(p.X); });
            const PixelPoint vertex{px(p.X), pixel(yM + moment * kM)};
            line.push_back(vertex);
            if (p.Node || t.MApproxShow)
                labels.emplace_back(vertex, nf(moment));
        }
        c.polyline(std::move(line));
        for (auto& [at, text] : labels)
            c.text(at.x, at.y, std::move(text));
    }

    // The elastic line of the view's section under the service loads, in a band of fixed height a
    // gap below the M diagram's room, deflection downward as the M diagram opens downward; the
    // admissible deflection as a dashed line on the side of the largest deflection.
    void drawDeflectionBand()
    {
        const int top = G + m.View.QScale + DiagramGap + m.View.MScale + DiagramGap;
        c.fontColor = c.pen.color = DeflectionBlue;
        c.pen.width = 1;
        c.brush.style = BrushStyle::Clear;
        if (!(v.deflection.jx > 0)) {
            diagramName(top + 10, "Эп.f");
            c.text(X1 + 10, top + 5, "Прогиб: нет текущего сечения, подберите или проверьте сечение");
            return;
        }
        const ElasticLine line =
            serviceElasticLine(beamCuts(m), m.Params.GammaF, v.deflection.uniform, v.deflection.jx);
        const ElasticLine::Point largest = line.largest();
        const double span = m.Params.Span;
        const std::int32_t limit = m.Params.DeflectionLimit;
        const double admissible = limit > 0 ? span / limit : 0.0;
        const bool downward = largest.f >= 0;
        double below = line.lowest().f, above = -line.highest().f;
        double& sideOfLargest = downward ? below : above;
        sideOfLargest = std::max(sideOfLargest, admissible);
        const double kf = below + above > 0 ? singleScale(DeflectionBandHeight, below + above) : 0.0;
        const int y0 = top + pixel(above * kf);

        diagramName(y0, "Эп.f");
        c.text(5, y0 + 15,
               "Max[" + std::to_string(std::llround(largest.x)) + "]=" + nf(largest.f) + "мм = 1/" +
                   std::to_string(spanRatio(span, largest.f)));
        c.text(5, y0 + 30, "Допустимый 1/" + std::to_string(limit) + " = " + nf(admissible) + "мм");
        axis(y0);
        c.pen.dashed = true;
        const int yAdmissible = y0 + pixel((downward ? admissible : -admissible) * kf);
        c.line(X1, yAdmissible, X2, yAdmissible);
        c.pen.dashed = false;

        // One vertex per pixel column, and one at the largest deflection itself.
        std::vector<PixelPoint> points;
        PixelPoint peak{px(largest.x), pixel(y0 + largest.f * kf)};
        bool peakPlaced = false;
        for (int column = X1; column <= X2; ++column) {
            const double x = std::min(span, (column - X1) / kx);
            if (!peakPlaced && x >= largest.x) {
                points.push_back(peak);
                peakPlaced = true;
            }
            points.push_back({column, pixel(y0 + line.at(x) * kf)});
        }
        if (!peakPlaced)
            points.push_back(peak);
        c.polyline(std::move(points));
        c.text(peak.x, peak.y, nf(largest.f) + "мм");
    }

    const BeamModel& m;
    const TBeamResults& r;
    const DrawingView& v;
    const ViewToggles& t;
    Canvas c;
    const int X2, B, G, H;
    const int decimals;
    std::optional<ExactSections> m_exact;
    double kx = 0;
    double kQ = 0;
    int yQ = 0;
};

} // namespace

Drawing buildDrawing(const BeamModel& model, const DrawingView& view, const TextWidth& textWidth)
{
    return SchemeDrawing(model, view, textWidth).draw();
}

} // namespace ferun
