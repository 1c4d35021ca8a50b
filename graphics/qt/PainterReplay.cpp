#include "PainterReplay.h"

#include "Glyphs.h"
#include "TextRaster.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace ferun {
namespace {

// Calls `f` with each character of a UTF-8 text; plain ASCII (the numbers) without converting it.
template <typename F>
void forEachChar(const std::string& text, F f)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (const char c : text)
            f(static_cast<char32_t>(c));
        return;
    }
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        f(c);
}

// The picture's texts (numbers, signs, Cyrillic units) need no shaping: they are measured and painted
// as runs of the font's glyphs placed by their advances. A picture of a full beam prints tens of
// thousands of them; laying each out anew would cost more than everything else in it.
class GlyphCache {
public:
    explicit GlyphCache(const QFont& font) : m_font(QRawFont::fromFont(font)), m_metrics(font), m_raster(m_font) {}

    bool valid() const { return m_font.isValid(); }

    int width(const std::string& text)
    {
        if (!valid())
            return m_metrics.horizontalAdvance(QString::fromStdString(text));
        qreal advance = 0;
        forEachChar(text, [&](char32_t c) { advance += glyph(c).advance; });
        return qRound(advance);
    }

    // Adds the text's glyphs at `origin` (the left end of its baseline) to a run being built.
    void append(const std::string& text, QPointF origin, QList<quint32>& indexes, QList<QPointF>& positions)
    {
        forEachChar(text, [&](char32_t c) {
            const Glyph& g = glyph(c);
            indexes.append(g.index);
            positions.append(origin);
            origin.rx() += g.advance;
        });
    }

    const QRawFont& font() const { return m_font; }
    TextRaster& raster() { return m_raster; }

    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };

    const Glyph& glyph(char32_t c)
    {
        if (c < m_ascii.size()) { // digits and signs: most of what a picture prints
            std::optional<Glyph>& known = m_ascii[c];
            if (!known)
                known = lookUp(c);
            return *known;
        }
        auto found = m_glyphs.find(c);
        if (found == m_glyphs.end())
            found = m_glyphs.insert(c, lookUp(c));
        return *found;
    }

private:
    Glyph lookUp(char32_t c) const
    {
        const QList<quint32> index = m_font.glyphIndexesForString(QString::fromUcs4(&c, 1));
        Glyph g;
        if (!index.isEmpty()) {
            g.index = index.front();
            g.advance = m_font.advancesForGlyphIndexes(index).front().x();
        }
        return g;
    }

    QRawFont m_font;
    QFontMetrics m_metrics;
    std::array<std::optional<Glyph>, 128> m_ascii;
    QHash<char32_t, Glyph> m_glyphs;
    TextRaster m_raster;
};

GlyphCache& pictureGlyphs()
{
    static GlyphCache cache(pictureFont());
    return cache;
}

// Where the painter paints into an RGB32 image without scaling, the texts' glyphs are blended
// straight into its pixels (the same pixels, see TextRaster); elsewhere consecutive texts of one
// colour go to the painter as one glyph run: the same pixels again, since glyphs of one colour blend
// alike in any order.
class TextBatch {
public:
    TextBatch(QPainter& painter, GlyphCache& glyphs) : m_painter(painter), m_glyphs(glyphs)
    {
        const QTransform& transform = painter.transform();
        auto* image = painter.device()->devType() == QInternal::Image ? static_cast<QImage*>(painter.device()) : nullptr;
        if (!m_glyphs.valid() || !image || image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1 ||
            transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
            transform.dy() != std::floor(transform.dy()) || (painter.hasClipping() && painter.clipRegion().rectCount() > 1))
            return;
        m_shift = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
        m_target.emplace(*image, painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect().translated(m_shift)
                                                       : image->rect());
    }
    ~TextBatch() { flush(); }

    void add(const QColor& colour, int x, int baseline, const std::string& text)
    {
        if (m_target) {
            qreal at = x;
            forEachChar(text, [&](char32_t c) {
                const GlyphCache::Glyph& g = m_glyphs.glyph(c);
                m_glyphs.raster().paint(*m_target, g.index, at + m_shift.x(), baseline + m_shift.y(), colour.rgb());
                at += g.advance;
            });
            return;
        }
        if (!m_glyphs.valid()) {
            m_painter.setPen(colour);
            m_painter.drawText(x, baseline, QString::fromStdString(text));
            return;
        }
        if (colour != m_colour)
            flush();
        m_colour = colour;
        m_glyphs.append(text, QPointF(x, baseline), m_indexes, m_positions);
    }

    void flush()
    {
        if (m_indexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_glyphs.font());
        run.setGlyphIndexes(m_indexes);
        run.setPositions(m_positions);
        m_painter.setPen(m_colour);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_indexes.clear();
        m_positions.clear();
    }

private:
    QPainter& m_painter;
    GlyphCache& m_glyphs;
    QColor m_colour;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    std::optional<TextRaster::Target> m_target;
    QPoint m_shift;
};

// GDI bounding boxes leave out their right and bottom edge; Qt's outline includes both.
QRect boxOf(const Primitive& p)
{
    const PixelPoint a = p.points[0], b = p.points[1];
    return QRect(a.x, a.y, b.x - a.x - 1, b.y - a.y - 1);
}

QPen penOf(const Pen& pen)
{
    return QPen(toQColor(pen.color), pen.width, pen.dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush brushOf(const Brush& brush)
{
    if (brush.style == BrushStyle::VerticalHatch)
        return QBrush(toQColor(brush.color), Qt::VerPattern); // the gaps stay transparent
    return Qt::NoBrush;
}

} // namespace

QFont pictureFont()
{
    // DejaVu Sans Condensed, named as every font database knows it: fontconfig also by the name
    // "DejaVu Sans Condensed", FreeType alone (Windows' offscreen pictures) only as the semi-condensed
    // width of "DejaVu Sans".
    QFont font("DejaVu Sans");
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(13);
    // Light (vertical-only) hinting, as Debian's fontconfig gives by default, on every system: the
    // FreeType engine Windows draws offscreen pictures with would otherwise hint fully and space the
    // letters differently.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

TextWidth pictureTextWidth()
{
    return [](const std::string& text) { return pictureGlyphs().width(text); };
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

} // namespace

void replayDrawing(QPainter& painter, const std::vector<Primitive>& primitives)
{
    // Only what can reach the painter's clip is painted: a view of a large beam costs its own size.
    const bool clipped = painter.hasClipping();
    const QRect visible = clipped ? painter.clipBoundingRect().toAlignedRect() : QRect();
    const QFont font = pictureFont();
    painter.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    TextBatch texts(painter, pictureGlyphs());
    QImage glyphs[6];
    for (int i = 0; i < 6; ++i)
        glyphs[i] = schemeGlyph(static_cast<GlyphIndex>(i));

    for (const Primitive& p : primitives) {
        if (clipped && !visible.intersects(reachOf(p)))
            continue;
        if (p.kind != PrimitiveKind::Text)
            texts.flush(); // what follows is painted over the texts before it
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
            texts.add(toQColor(p.fontColor), p.points[0].x, p.points[0].y + ascent, p.text);
            break;
        }
    }
}

QImage renderDrawingRegion(const std::vector<Primitive>& primitives, const QSize& picture, const QColor& background,
                           const QRect& region)
{
    QImage image(region.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.translate(-region.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), picture) & region);
    replayDrawing(painter, primitives);
    return image;
}

QImage renderPictureRegion(const BeamModel& model, const DrawingView& view, const QColor& background,
                           const QRect& region)
{
    return renderDrawingRegion(buildDrawing(model, view, pictureTextWidth()).primitives,
                               QSize(view.width, view.height), background, region);
}

} // namespace ferun
