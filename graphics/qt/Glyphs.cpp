#include "Glyphs.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

// The straight parts are drawn aliased, row by row on whole pixels, so they stay crisp at 1:1 and
// exactly symmetric about column 16; only the moment's circle is antialiased. With antialiasing
// off a line between whole-pixel points lights exactly the pixels from one end to the other.

namespace ferun {
namespace {

constexpr int Size = 32;
constexpr int Axis = 16;    // the column on the load's or support's x
constexpr int HingeRow = 6; // the beam's row B when a support is placed at B - 6
constexpr int LastRow = Size - 1;

const QColor Ink(0, 0, 0);
const QColor SupportFill(160, 160, 160);
const QColor MomentBlue(0, 0, 255);

void span(QPainter& p, int row, int from, int to) { p.drawLine(from, row, to, row); }

// A row of a filled shape symmetric about the axis: black edge pixels and `fill` between them.
void filledRow(QPainter& p, int row, int halfWidth, const QColor& fill)
{
    if (halfWidth > 1) {
        p.setPen(fill);
        span(p, row, Axis - halfWidth + 1, Axis + halfWidth - 1);
    }
    p.setPen(Ink);
    p.drawPoint(Axis - halfWidth, row);
    p.drawPoint(Axis + halfWidth, row);
}

// The hinge: a ring of 7 pixels across with a white middle, centred on the beam's end.
void hinge(QPainter& p)
{
    p.setPen(Qt::white);
    for (int dy = -2; dy <= 2; ++dy)
        span(p, HingeRow + dy, Axis - (qAbs(dy) == 2 ? 1 : 2), Axis + (qAbs(dy) == 2 ? 1 : 2));
    p.setPen(Ink);
    span(p, HingeRow - 3, Axis - 1, Axis + 1);
    span(p, HingeRow + 3, Axis - 1, Axis + 1);
    for (int side : {-1, 1}) {
        p.drawLine(Axis + 3 * side, HingeRow - 1, Axis + 3 * side, HingeRow + 1);
        p.drawPoint(Axis + 2 * side, HingeRow - 2);
        p.drawPoint(Axis + 2 * side, HingeRow + 2);
    }
}

// The ground: a base line with short strokes slanting down to the left beneath it.
void ground(QPainter& p, int row, int halfWidth)
{
    p.setPen(Ink);
    span(p, row, Axis - halfWidth, Axis + halfWidth);
    constexpr int Depth = 3;
    for (int x = Axis - halfWidth + Depth; x <= Axis + halfWidth; x += 4)
        p.drawLine(x, row + 1, x - Depth, row + 1 + Depth);
}

void drawPinnedSupport(QPainter& p)
{
    constexpr int BaseRow = 21, HalfBase = 8;
    constexpr int Height = BaseRow - 1 - HingeRow;
    for (int row = HingeRow; row < BaseRow; ++row) {
        const int half = ((row - HingeRow) * HalfBase * 2 + Height) / (2 * Height); // rounded
        filledRow(p, row, half, SupportFill);
    }
    ground(p, BaseRow, 12);
    hinge(p);
}

void drawMovableSupport(QPainter& p)
{
    constexpr int BaseRow = 20;
    for (int row = HingeRow; row < BaseRow; ++row)
        filledRow(p, row, 2, SupportFill);
    ground(p, BaseRow, 8);
    hinge(p);
}

// A vertical arrow on the axis from row 2 to row 29, its head at the lower end when `down`; the up
// arrow is the same drawing turned over, its tail at the lower end.
void drawForce(QPainter& p, bool down)
{
    constexpr int Tip = 29, Tail = 2, HeadLength = 8;
    auto row = [down](int r) { return down ? r : LastRow - r; };
    p.setPen(Ink);
    p.drawLine(Axis, row(Tail), Axis, row(Tip - HeadLength));
    for (int r = Tip - HeadLength + 1; r <= Tip; ++r) {
        const int half = (Tip - r) / 2; // 7 pixels across at its base
        span(p, row(r), Axis - half, Axis + half);
    }
}

// A counter-clockwise circular arrow round the middle of pixel (16, 16): an arc from the lower right up
// over the top and down the left, ending in a head that points towards the gap at the bottom.
void drawMomentCcw(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(Axis + 0.5, Axis + 0.5);
    constexpr double Radius = 10, Tail = -60, HeadBase = 198, HeadTip = 240; // degrees, counter-clockwise
    auto onCircle = [&](double degrees) {
        const double t = degrees * std::numbers::pi / 180;
        return centre + QPointF(Radius * std::cos(t), -Radius * std::sin(t));
    };
    p.setPen(QPen(MomentBlue, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - Radius, centre.y() - Radius, 2 * Radius, 2 * Radius), qRound(Tail * 16),
              qRound((HeadBase - Tail) * 16));

    // The head's base sits across the arc's end; its tip lies on the circle further on.
    const QPointF base = onCircle(HeadBase), tip = onCircle(HeadTip);
    const QPointF along = tip - base;
    const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
    constexpr double HalfWidth = 4.5;
    p.setPen(Qt::NoPen);
    p.setBrush(MomentBlue);
    p.drawPolygon(QPolygonF{tip, base + across * HalfWidth, base - across * HalfWidth});
}

// The image turned over about column 16, pixel for pixel (column 0 is left empty). Antialiased drawing
// under a mirroring transform does not come out as an exact mirror image, and the clockwise moment must
// be the counter-clockwise one's twin.
QImage mirroredAboutAxis(const QImage& image)
{
    QImage mirrored(image.size(), image.format());
    mirrored.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x)
            mirrored.setPixel(x, y, image.pixel(2 * Axis - x, y));
    return mirrored;
}

QImage drawn(void (*draw)(QPainter&))
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    p.end();
    return image;
}

} // namespace

QImage schemeGlyph(GlyphIndex index)
{
    switch (index) {
    case GlyphIndex::OPLEFT:
        return drawn(drawPinnedSupport);
    case GlyphIndex::OPRIGHT:
        return drawn(drawMovableSupport);
    case GlyphIndex::F_UP:
        return drawn([](QPainter& p) { drawForce(p, false); });
    case GlyphIndex::F_DOWN:
        return drawn([](QPainter& p) { drawForce(p, true); });
    case GlyphIndex::M_CCW:
        return drawn(drawMomentCcw);
    case GlyphIndex::M_CW:
        return mirroredAboutAxis(drawn(drawMomentCcw));
    }
    return {};
}

} // namespace ferun
