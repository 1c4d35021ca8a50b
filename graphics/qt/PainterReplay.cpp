#include "PainterReplay.h"

#include "Glyphs.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>

#include <algorithm>

namespace ferun {
namespace {

// GDI bounding boxes leave out their right and bottom edge; Qt's outline includes both.
QRect boxOf(const Primitive& p)
{
    const PixelPoint a = p.points[0], b = p.points[1];
    return QRect(a.x, a.y, b.x - a.x - 1, b.y - a.y - 1);
}

QPen penOf(const Pen& pen) { return QPen(toQColor(pen.color), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QBrush brushOf(const Brush& brush)
{
    if (brush.style == BrushStyle::VerticalHatch)
        return QBrush(toQColor(brush.color), Qt::VerPattern); // the gaps stay transparent
    return Qt::NoBrush;
}

} // namespace

QFont pictureFont()
{
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(13);
    return font;
}

TextWidth pictureTextWidth()
{
    return [metrics = QFontMetrics(pictureFont())](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
}

QColor toQColor(TColor color) { return QColor(color.R, color.G, color.B); }

TColor fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return TColor{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                  static_cast<std::uint8_t>(rgb.blue())};
}

namespace {

// A box that surely holds what the primitive paints (texts are never wider than 10 px a byte).
QRect reachOf(const Primitive& p)
{
    const PixelPoint at = p.points.front();
    switch (p.kind) {
    case PrimitiveKind::Glyph:
        return QRect(at.x, at.y, 32, 32);
    case PrimitiveKind::Text:
        return QRect(at.x, at.y, 10 * static_cast<int>(p.text.size()) + 10, 24);
    default: {
        int left = at.x, right = at.x, top = at.y, bottom = at.y;
        for (const PixelPoint& q : p.points) {
            left = std::min(left, q.x);
            right = std::max(right, q.x);
            top = std::min(top, q.y);
            bottom = std::max(bottom, q.y);
        }
        const int pen = p.pen.width + 1;
        return QRect(QPoint(left - pen, top - pen), QPoint(right + pen, bottom + pen));
    }
    }
}

// A diagram line can hold a quarter of a million vertices: only the runs of segments that reach the
// visible part are handed to the painter (a run stays whole, so its joins look the same).
void drawPolylineWithin(QPainter& painter, const std::vector<PixelPoint>& points, const QRect& visible)
{
    const auto segmentReaches = [&](std::size_t i) {
        const PixelPoint a = points[i], b = points[i + 1];
        return visible.isNull() || visible.adjusted(-4, -4, 4, 4)
                                       .intersects(QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                                                         QPoint(std::max(a.x, b.x), std::max(a.y, b.y))));
    };
    QPolygon run;
    const auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!segmentReaches(i)) {
            flush();
            continue;
        }
        if (run.isEmpty())
            run << QPoint(points[i].x, points[i].y);
        run << QPoint(points[i + 1].x, points[i + 1].y);
    }
    flush();
    if (points.size() == 1)
        painter.drawPoint(points[0].x, points[0].y);
}

// Texts drawn as runs of the font's glyphs, placed by their advances, instead of being laid out and
// shaped one by one: a picture of a full beam prints tens of thousands of numbers, and its texts
// (digits, signs, Cyrillic units) need no shaping.
class TextPainter {
public:
    explicit TextPainter(const QFont& font) : m_font(QRawFont::fromFont(font)) {}

    void draw(QPainter& painter, int x, int baseline, const QString& text)
    {
        if (!m_font.isValid()) {
            painter.drawText(x, baseline, text);
            return;
        }
        const QList<quint32> glyphs = m_font.glyphIndexesForString(text);
        const QList<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions(glyphs.size());
        qreal pen = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            positions[i] = QPointF(pen, 0);
            pen += advances[i].x();
        }
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(x, baseline), run);
    }

private:
    QRawFont m_font;
};

} // namespace

void replayDrawing(QPainter& painter, const std::vector<Primitive>& primitives)
{
    // Only what can reach the painter's clip is painted: a view of a large beam costs its own size.
    const bool clipped = painter.hasClipping();
    const QRect visible = clipped ? painter.clipBoundingRect().toAlignedRect() : QRect();
    const QFont font = pictureFont();
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    TextPainter texts(font);
    QImage glyphs[6];
    for (int i = 0; i < 6; ++i)
        glyphs[i] = schemeGlyph(static_cast<GlyphIndex>(i));

    for (const Primitive& p : primitives) {
        if (clipped && !visible.intersects(reachOf(p)))
            continue;
        switch (p.kind) {
        case PrimitiveKind::Line:
            painter.setPen(penOf(p.pen));
            painter.drawLine(p.points[0].x, p.points[0].y, p.points[1].x, p.points[1].y);
            break;
        case PrimitiveKind::Polyline:
            painter.setPen(penOf(p.pen));
            drawPolylineWithin(painter, p.points, clipped ? visible : QRect());
            break;
        case PrimitiveKind::Rectangle:
            painter.setPen(penOf(p.pen));
            painter.setBrush(brushOf(p.brush));
            painter.drawRect(boxOf(p));
            break;
        case PrimitiveKind::Ellipse:
            painter.setPen(penOf(p.pen));
            painter.setBrush(brushOf(p.brush));
            painter.drawEllipse(boxOf(p));
            break;
        case PrimitiveKind::Glyph:
            painter.drawImage(p.points[0].x, p.points[0].y, glyphs[static_cast<int>(p.glyph)]);
            break;
        case PrimitiveKind::Text:
            painter.setPen(toQColor(p.fontColor));
            texts.draw(painter, p.points[0].x, p.points[0].y + ascent, QString::fromStdString(p.text));
            break;
        }
    }
}

QImage renderPictureRegion(const BeamModel& model, const DrawingView& view, const QColor& background,
                           const QRect& region)
{
    QImage image(region.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.translate(-region.topLeft());
    painter.setClipRect(QRect(0, 0, view.width, view.height) & region);
    replayDrawing(painter, buildDrawing(model, view, pictureTextWidth()).primitives);
    return image;
}

} // namespace ferun
