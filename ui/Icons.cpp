#include "Icons.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

// Every picture is drawn as vectors on a 16 × 16 grid and rendered at whole multiples of it, so the
// 16-pixel images and their 32-pixel twins come from the same code. One-unit strokes sit on half
// units, which keeps them on whole pixels at every whole scale.

namespace ferun {
namespace {

using DrawFn = void (*)(QPainter&);

// The palette shared by all pictures.
namespace colour {
const QColor Ink(0x2c, 0x3e, 0x50);   // outlines, beams
const QColor Steel(0x8f, 0xa3, 0xb7); // rolled sections
const QColor SteelLight(0xd5, 0xdf, 0xe8);
const QColor SteelDark(0x5d, 0x73, 0x89);
const QColor Blue(0x2a, 0x6f, 0xb5);
const QColor BlueLight(0x5a, 0x9b, 0xdc);
const QColor BlueDark(0x17, 0x4a, 0x85);
const QColor Green(0x2e, 0x8b, 0x3d);
const QColor GreenLight(0x4c, 0xb8, 0x5c);
const QColor GreenDark(0x1b, 0x5e, 0x25);
const QColor Red(0xd3, 0x2f, 0x2f);
const QColor RedDark(0x8e, 0x1b, 0x1b);
const QColor Purple(0x7b, 0x3f, 0xa0);
const QColor Amber(0xf0, 0xb8, 0x3a);
const QColor AmberLight(0xff, 0xd9, 0x70);
const QColor AmberDark(0x9a, 0x6f, 0x12);
const QColor Orange(0xd3, 0x5a, 0x00);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperEdge(0x7f, 0x8c, 0x8d);
const QColor Line(0xa8, 0xb4, 0xbf);
} // namespace colour

QPen pen(const QColor& c, qreal width = 1.0) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QLinearGradient vertical(qreal top, qreal bottom, const QColor& upper, const QColor& lower)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, upper);
    g.setColorAt(1, lower);
    return g;
}

QFont boldFont(qreal pixelSize)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

// A filled triangular arrow head whose tip is at `tip`, pointing along `dir` (any length).
void arrowHead(QPainter& p, QPointF tip, QPointF dir, qreal length, qreal halfWidth, const QColor& c)
{
    const qreal n = std::hypot(dir.x(), dir.y());
    const QPointF u(dir.x() / n, dir.y() / n);
    const QPointF across(-u.y(), u.x());
    const QPointF base = tip - u * length;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{tip, base + across * halfWidth, base - across * halfWidth});
}

// A plain beam bar across the bottom of a load picture.
void beamBar(QPainter& p, qreal top)
{
    p.setPen(pen(colour::Ink, 1.0));
    p.setBrush(vertical(top, top + 2, colour::SteelDark, colour::Ink));
    p.drawRect(QRectF(1.5, top + 0.5, 13, 2));
}

// A round badge with a gradient, as the help and about images use.
void badge(QPainter& p, const QColor& light, const QColor& base, const QColor& edge)
{
    p.setPen(pen(edge, 1.0));
    p.setBrush(vertical(1, 15, light, base));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// ---- the 16 action images -------------------------------------------------------------------

void drawHelp(QPainter& p)
{
    badge(p, colour::BlueLight, colour::Blue, colour::BlueDark);
    p.setPen(Qt::white);
    p.setFont(boldFont(11));
    p.drawText(QRectF(0, 0.5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

void drawAbout(QPainter& p)
{
    badge(p, colour::GreenLight, colour::Green, colour::GreenDark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.9), 1.35, 1.35);
    p.drawRoundedRect(QRectF(6.9, 7, 2.2, 5.5), 0.4, 0.4);
}

// Run the calculation: a calculator.
void drawRun(QPainter& p)
{
    p.setPen(pen(colour::Ink, 1.0));
    p.setBrush(vertical(0, 16, QColor(0x6d, 0x7f, 0x91), colour::Ink));
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcf, 0xec, 0xc0));
    p.drawRect(QRectF(4, 2, 8, 3));
    p.setBrush(QColor(0x3d, 0x5a, 0x33));
    p.drawRect(QRectF(8.5, 3, 2.5, 1)); // a digit-like stroke on the display
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 2 && col == 2;
            p.setBrush(equals ? colour::Amber : QColor(0xe8, 0xec, 0xef));
            p.drawRect(QRectF(4 + 3 * col, 7 + 3 * row, 2, 2));
        }
}

void drawOpen(QPainter& p)
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(pen(colour::AmberDark, 1.0));
    p.setBrush(QColor(0xd9, 0xa0, 0x2a));
    p.drawPath(back);

    p.setPen(pen(colour::PaperEdge, 1.0));
    p.setBrush(colour::Paper);
    p.drawRect(QRectF(3.5, 6.5, 8, 4));

    const QPolygonF flap{QPointF(1.5, 13.5), QPointF(4, 8.5), QPointF(15.5, 8.5), QPointF(13.5, 13.5)};
    p.setPen(pen(colour::AmberDark, 1.0));
    p.setBrush(vertical(8.5, 13.5, colour::AmberLight, colour::Amber));
    p.drawPolygon(flap);
}

void floppyBody(QPainter& p)
{
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.setPen(pen(colour::BlueDark, 1.0));
    p.setBrush(vertical(1, 15, colour::BlueLight, colour::Blue));
    p.drawPath(body);
    // The metal shutter with its window.
    p.setPen(pen(colour::SteelDark, 1.0));
    p.setBrush(colour::SteelLight);
    p.drawRect(QRectF(4.5, 1.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Ink);
    p.drawRect(QRectF(9, 2.5, 1.5, 2.5));
}

void drawSave(QPainter& p)
{
    floppyBody(p);
    p.setPen(pen(colour::SteelDark, 1.0));
    p.setBrush(colour::Paper);
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(pen(colour::Line, 1.0));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

// Save a picture: the label of the disk shows a little landscape.
void drawSavePicture(QPainter& p)
{
    floppyBody(p);
    p.setPen(pen(colour::SteelDark, 1.0));
    p.setBrush(QColor(0xbf, 0xe0, 0xff));
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Green);
    p.drawPolygon(QPolygonF{QPointF(4, 14), QPointF(7.5, 10), QPointF(10, 12.5), QPointF(12, 11), QPointF(12, 14)});
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    p.drawEllipse(QPointF(10.5, 10.2), 1.1, 1.1);
}

// Concentrated forces: an arrow pressing down on a beam.
void drawForces(QPainter& p)
{
    beamBar(p, 12);
    p.setPen(pen(colour::Red, 2.0));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 7));
    arrowHead(p, QPointF(8, 12), QPointF(0, 1), 5.5, 3.5, colour::Red);
}

// Concentrated moments: a clockwise circular arrow around a point of the beam.
void drawMoments(QPainter& p)
{
    p.setPen(pen(colour::Ink, 1.5));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    const QPointF c(8, 8);
    const qreal r = 5.6;
    // Clockwise from the left, over the top, round the right side and on towards the bottom.
    const qreal startDeg = 190, endDeg = -75;
    const qreal stopDeg = endDeg + 30; // the head covers the rest of the way
    p.setPen(QPen(colour::Purple, 1.9, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qRound(startDeg * 16), qRound((stopDeg - startDeg) * 16));
    const qreal t = endDeg * std::numbers::pi / 180;
    const QPointF end(c.x() + r * std::cos(t), c.y() - r * std::sin(t));
    const QPointF along(std::sin(t), std::cos(t)); // direction of clockwise travel on screen
    arrowHead(p, end, along, 4.6, 2.8, colour::Purple);
    p.setPen(pen(Qt::white, 0.8));
    p.setBrush(colour::Ink);
    p.drawEllipse(c, 1.6, 1.6);
}

// Distributed loads: a row of arrows hanging from a load line onto a beam.
void drawDistributed(QPainter& p)
{
    p.setPen(pen(colour::Green, 1.0));
    p.setBrush(QColor(0xc8, 0xe6, 0xc9));
    p.drawRect(QRectF(1.5, 1.5, 13, 2));
    for (qreal x : {3.5, 8.0, 12.5}) {
        p.setPen(pen(colour::Green, 1.4));
        p.drawLine(QPointF(x, 3.5), QPointF(x, 8));
        arrowHead(p, QPointF(x, 11.5), QPointF(0, 1), 3.8, 2.1, colour::Green);
    }
    beamBar(p, 12);
}

// Numbers instead of values: a tag with "12".
void drawNumbers(QPainter& p)
{
    p.setPen(pen(colour::AmberDark, 1.0));
    p.setBrush(QColor(0xff, 0xf4, 0xcc));
    p.drawRoundedRect(QRectF(0.5, 2.5, 15, 11), 2, 2);
    p.setPen(colour::BlueDark);
    p.setFont(boldFont(10));
    p.drawText(QRectF(0, 2.5, 16, 11.5), Qt::AlignCenter, QStringLiteral("12"));
}

void drawGrid(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Paper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(pen(colour::BlueLight, 1.0));
    for (qreal v : {5.5, 10.5}) {
        p.drawLine(QPointF(v, 1.5), QPointF(v, 14.5));
        p.drawLine(QPointF(1.5, v), QPointF(14.5, v));
    }
    p.setPen(pen(colour::BlueDark, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

// Approximation of the moment diagram: a sagging curve traced through sample points.
void drawApproximation(QPainter& p)
{
    const qreal axis = 3.5, depth = 9.5, left = 2, right = 14;
    auto curve = [&](qreal x) {
        const qreal s = (x - left) / (right - left);
        return axis + 4 * depth * s * (1 - s);
    };
    QPainterPath path;
    path.moveTo(left, axis);
    for (int i = 1; i <= 24; ++i) {
        const qreal x = left + (right - left) * i / 24;
        path.lineTo(x, curve(x));
    }
    QPainterPath area = path;
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colour::Purple.red(), colour::Purple.green(), colour::Purple.blue(), 60));
    p.drawPath(area);
    p.setPen(pen(colour::Ink, 1.0));
    p.drawLine(QPointF(0.5, axis), QPointF(15.5, axis));
    p.setPen(pen(colour::Purple, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::Ink);
    for (qreal x : {2.0, 5.0, 8.0, 11.0, 14.0})
        p.drawEllipse(QPointF(x, curve(x)), 1.15, 1.15);
}

// Show all: arrows pushing out to the four corners of the view.
void drawShowAll(QPainter& p)
{
    p.setPen(pen(colour::BlueDark, 1.0));
    p.setBrush(QColor(0xd6, 0xe8, 0xf8));
    p.drawRect(QRectF(5.5, 5.5, 5, 5));
    const std::array<QPointF, 4> corners{QPointF(1, 1), QPointF(15, 1), QPointF(15, 15), QPointF(1, 15)};
    for (const QPointF& corner : corners) {
        const QPointF dir(corner.x() < 8 ? -1 : 1, corner.y() < 8 ? -1 : 1);
        const QPointF from(8 + dir.x() * 2.5, 8 + dir.y() * 2.5);
        p.setPen(pen(colour::Blue, 1.4));
        p.drawLine(from, corner - dir * 2.5);
        arrowHead(p, corner, dir, 4.2, 2.3, colour::Blue);
    }
}

// The outline of a rolled I-section with rounded fillets between web and flanges.
QPainterPath rolledSection()
{
    const qreal l = 2, r = 14, top = 1.5, bottom = 14.5, tf = 3, wl = 6.75, wr = 9.25, f = 1.5;
    QPainterPath s;
    s.moveTo(l, top);
    s.lineTo(r, top);
    s.lineTo(r, top + tf);
    s.lineTo(wr + f, top + tf);
    s.quadTo(wr, top + tf, wr, top + tf + f);
    s.lineTo(wr, bottom - tf - f);
    s.quadTo(wr, bottom - tf, wr + f, bottom - tf);
    s.lineTo(r, bottom - tf);
    s.lineTo(r, bottom);
    s.lineTo(l, bottom);
    s.lineTo(l, bottom - tf);
    s.lineTo(wl - f, bottom - tf);
    s.quadTo(wl, bottom - tf, wl, bottom - tf - f);
    s.lineTo(wl, top + tf + f);
    s.quadTo(wl, top + tf, wl - f, top + tf);
    s.lineTo(l, top + tf);
    s.closeSubpath();
    return s;
}

// Parameters and section selection: a rolled I-section.
// A rolled I-section lit from the left, outlined with a pen of `outline` width.
void drawRolledSection(QPainter& p, qreal outline)
{
    QLinearGradient g(0, 0, 16, 0);
    g.setColorAt(0, colour::SteelLight);
    g.setColorAt(0.5, colour::Steel);
    g.setColorAt(1, colour::SteelDark);
    p.setPen(pen(colour::Ink, outline));
    p.setBrush(g);
    p.drawPath(rolledSection());
}

void drawSection(QPainter& p) { drawRolledSection(p, 1.0); }

// Clear the report: a page struck out with a red cross.
void drawClearReport(QPainter& p)
{
    QPainterPath page;
    page.moveTo(2.5, 0.5);
    page.lineTo(9.5, 0.5);
    page.lineTo(12.5, 3.5);
    page.lineTo(12.5, 15.5);
    page.lineTo(2.5, 15.5);
    page.closeSubpath();
    p.setPen(pen(colour::PaperEdge, 1.0));
    p.setBrush(colour::Paper);
    p.drawPath(page);
    p.setBrush(colour::SteelLight);
    p.drawPolygon(QPolygonF{QPointF(9.5, 0.5), QPointF(9.5, 3.5), QPointF(12.5, 3.5)});
    p.setPen(pen(colour::Line, 1.0));
    for (qreal y : {5.5, 7.5, 9.5})
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    p.drawLine(QPointF(4.5, 11.5), QPointF(7, 11.5));

    const QPointF a(9, 9), b(15, 15), c(15, 9), d(9, 15);
    p.setPen(pen(Qt::white, 3.8));
    p.drawLine(a, b);
    p.drawLine(c, d);
    p.setPen(pen(colour::Red, 2.0));
    p.drawLine(a, b);
    p.drawLine(c, d);
}

// The welded I-section: three plates and the four fillet welds that join them.
void drawWelded(QPainter& p)
{
    const QColor plate(0xc4, 0xd0, 0xdc);
    p.setPen(pen(colour::Ink, 1.0));
    p.setBrush(vertical(0, 16, colour::SteelLight, plate));
    p.drawRect(QRectF(7, 4.5, 2, 7));
    p.setBrush(vertical(1.5, 4.5, colour::SteelLight, colour::Steel));
    p.drawRect(QRectF(1.5, 1.5, 13, 3));
    p.setBrush(vertical(11.5, 14.5, colour::SteelLight, colour::Steel));
    p.drawRect(QRectF(1.5, 11.5, 13, 3));

    p.setPen(Qt::NoPen);
    p.setBrush(colour::Orange);
    const qreal leg = 2.3;
    for (qreal side : {-1.0, 1.0})
        for (qreal face : {4.5, 11.5}) {
            const qreal x = side < 0 ? 7 : 9;
            const qreal dy = face < 8 ? leg : -leg;
            p.drawPolygon(QPolygonF{QPointF(x, face), QPointF(x + side * leg, face), QPointF(x, face + dy)});
        }
}

// The deflection diagram: the beam on its supports, the sagging elastic line under it and the
// admissible deflection as a dashed line.
void drawDeflection(QPainter& p)
{
    const qreal beam = 4.5, left = 2, right = 14, sag = 7;
    p.setPen(pen(colour::Ink, 1.6));
    p.drawLine(QPointF(left, beam), QPointF(right, beam));
    p.setBrush(colour::Steel);
    p.setPen(pen(colour::Ink, 0.8));
    for (qreal x : {left, right})
        p.drawPolygon(QPolygonF{QPointF(x, beam), QPointF(x - 1.8, beam - 3.2), QPointF(x + 1.8, beam - 3.2)});
    p.setPen(QPen(colour::RedDark, 1.0, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(left, beam + sag + 2), QPointF(right, beam + sag + 2));
    QPainterPath line;
    line.moveTo(left, beam);
    for (int i = 1; i <= 24; ++i) {
        const qreal s = qreal(i) / 24;
        // The elastic line of a uniform load, scaled to its largest value at mid-span.
        line.lineTo(left + (right - left) * s, beam + sag * 16.0 / 5.0 * s * (1 - 2 * s * s + s * s * s));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour::Blue, 1.5));
    p.drawPath(line);
}

// The parameter page: a sheet of rows, each a name and its value, and the rolled section it selects.
void drawParameters(QPainter& p)
{
    p.setPen(pen(colour::PaperEdge, 1.0));
    p.setBrush(colour::Paper);
    p.drawRect(QRectF(0.5, 0.5, 11, 14));
    for (qreal y : {3.0, 6.5, 10.0}) {
        p.setPen(pen(colour::Ink, 1.2));
        p.drawLine(QPointF(2.5, y), QPointF(4, y));
        p.setPen(pen(colour::Blue, 1.0));
        p.setBrush(colour::SteelLight);
        p.drawRect(QRectF(5.5, y - 1.25, y < 8 ? 4 : 2, 2.5));
    }

    p.save();
    p.translate(8.6, 7.6);
    p.scale(0.5, 0.55);
    drawRolledSection(p, 1.9); // a pen of about one pixel at this scale
    p.restore();
}

constexpr std::array<DrawFn, ActionImageCount> ActionDrawings{
    drawHelp,    drawAbout,   drawRun,         drawOpen,    drawSave,       drawSavePicture,
    drawForces,  drawMoments, drawDistributed, drawNumbers, drawGrid,       drawApproximation,
    drawShowAll, drawSection, drawClearReport, drawWelded,  drawDeflection, drawParameters,
};

// ---- glyphs of the table buttons ------------------------------------------------------------

void drawCheck(QPainter& p)
{
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(colour::GreenDark, 3.6));
    p.drawPath(tick);
    p.setPen(pen(colour::GreenLight, 2.0));
    p.drawPath(tick);
}

void drawCross(QPainter& p)
{
    const QPointF a(3.5, 3.5), b(12.5, 12.5), c(12.5, 3.5), d(3.5, 12.5);
    p.setPen(pen(colour::RedDark, 3.6));
    p.drawLine(a, b);
    p.drawLine(c, d);
    p.setPen(pen(QColor(0xe5, 0x39, 0x35), 2.0));
    p.drawLine(a, b);
    p.drawLine(c, d);
}

// ---- rendering ------------------------------------------------------------------------------

constexpr int BaseSize = 16;
constexpr std::array<int, 2> IconSizes{16, 32};

QImage render(DrawFn draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(qreal(size) / BaseSize, qreal(size) / BaseSize);
    draw(p);
    p.end();
    return image;
}

// The disabled look: grey, lighter and partly transparent.
QImage greyed(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int grey = 110 + qGray(c) * 110 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 3 / 5);
        }
    }
    return image;
}

QIcon iconOf(DrawFn draw, bool ownDisabledLook)
{
    QIcon icon;
    for (int size : IconSizes) {
        const QImage image = render(draw, size);
        icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
        if (ownDisabledLook)
            icon.addPixmap(QPixmap::fromImage(greyed(image)), QIcon::Disabled);
    }
    return icon;
}

// ---- the about picture ----------------------------------------------------------------------

void drawArrowDown(QPainter& p, qreal x, qreal top, qreal tip, const QColor& c)
{
    p.setPen(pen(c, 1.2));
    p.drawLine(QPointF(x, top), QPointF(x, tip - 3));
    arrowHead(p, QPointF(x, tip), QPointF(0, 1), 4, 2.2, c);
}

void hatchGround(QPainter& p, qreal left, qreal right, qreal y)
{
    p.setPen(pen(colour::Ink, 1.0));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setPen(pen(colour::Ink, 0.8));
    for (qreal x = left + 2; x <= right; x += 3)
        p.drawLine(QPointF(x, y), QPointF(x - 3, y + 3.5));
}

// Fills the region between an axis and a curve, outlines the curve and hatches the region
// with the vertical strokes of a hand-drawn diagram.
void diagram(QPainter& p, qreal left, qreal right, qreal axis, const auto& ordinate, const QColor& c)
{
    QPolygonF curve;
    constexpr int Steps = 60;
    for (int i = 0; i <= Steps; ++i) {
        const qreal x = left + (right - left) * i / Steps;
        curve << QPointF(x, axis + ordinate(x));
    }
    QPolygonF area = curve;
    area.prepend(QPointF(left, axis));
    area.append(QPointF(right, axis));

    QColor fill = c;
    fill.setAlpha(40);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(area, Qt::WindingFill);
    QColor hatch = c;
    hatch.setAlpha(110);
    p.setPen(QPen(hatch, 0.8));
    for (qreal x = left + 4; x < right - 1; x += 5)
        p.drawLine(QPointF(x, axis), QPointF(x, axis + ordinate(x)));
    p.setPen(pen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(curve);
    p.drawLine(QPointF(left, axis), QPointF(left, axis + ordinate(left)));
    p.drawLine(QPointF(right, axis), QPointF(right, axis + ordinate(right)));
    p.setPen(pen(colour::Ink, 1.2));
    p.drawLine(QPointF(left, axis), QPointF(right, axis));
}

void drawAboutPicture(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0, h, QColor(0xfd, 0xfe, 0xff), QColor(0xe3, 0xec, 0xf5)));
    p.drawRect(0, 0, w, h);
    p.setPen(pen(QColor(0x8a, 0xa2, 0xb8), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));

    p.setPen(QColor(0x1f, 0x4e, 0x79));
    p.setFont(boldFont(25));
    p.drawText(QRectF(0, 5, w, 32), Qt::AlignCenter, QStringLiteral("Ferun"));

    const qreal left = 20, right = w - 20, beam = 80;

    // The uniformly distributed load.
    p.setPen(pen(colour::Green, 1.0));
    p.setBrush(QColor(0xc8, 0xe6, 0xc9));
    p.drawRect(QRectF(left, 45.5, right - left, 4));
    for (int i = 0; i <= 9; ++i)
        drawArrowDown(p, left + (right - left) * i / 9, 49.5, beam - 2.5, colour::Green);
    QFont small("DejaVu Sans");
    small.setPixelSize(10);
    small.setItalic(true);
    p.setFont(small);
    p.setPen(colour::Green);
    p.drawText(QRectF(right + 4, 40, 16, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("q"));

    // The beam and its supports: pinned on the left, movable on the right.
    p.setBrush(QColor(0xb0, 0xbe, 0xcc));
    p.setPen(pen(colour::Ink, 1.0));
    p.drawPolygon(QPolygonF{QPointF(left, beam), QPointF(left - 6, beam + 11), QPointF(left + 6, beam + 11)});
    hatchGround(p, left - 9, left + 9, beam + 11.5);
    p.drawPolygon(QPolygonF{QPointF(right, beam), QPointF(right - 6, beam + 9), QPointF(right + 6, beam + 9)});
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(right - 3, beam + 11), 1.7, 1.7);
    p.drawEllipse(QPointF(right + 3, beam + 11), 1.7, 1.7);
    hatchGround(p, right - 9, right + 9, beam + 13.5);
    p.setPen(QPen(colour::Ink, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left - 1, beam), QPointF(right + 1, beam));
    p.setPen(pen(colour::Ink, 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(left, beam), 2, 2);
    p.drawEllipse(QPointF(right, beam), 2, 2);

    // Guide lines from the supports through both diagrams.
    p.setPen(QPen(QColor(0x9a, 0xaa, 0xba), 0.8, Qt::DashLine));
    p.drawLine(QPointF(left, beam + 17), QPointF(left, 180));
    p.drawLine(QPointF(right, beam + 17), QPointF(right, 180));

    // Shear, positive upwards, and bending moment, positive (sagging) downwards.
    const qreal span = right - left, qAxis = 121, mAxis = 149;
    const QColor shear(0xc6, 0x28, 0x28), moment(0x7b, 0x1f, 0xa2);
    diagram(
        p, left, right, qAxis, [&](qreal x) { return -13 * (1 - 2 * (x - left) / span); }, shear);
    diagram(
        p, left, right, mAxis,
        [&](qreal x) {
            const qreal s = (x - left) / span;
            return 4 * 26 * s * (1 - s);
        },
        moment);
    QFont label = boldFont(12);
    label.setItalic(true);
    p.setFont(label);
    p.setPen(shear);
    p.drawText(QRectF(3, qAxis - 8, 14, 16), Qt::AlignCenter, QStringLiteral("Q"));
    p.setPen(moment);
    p.drawText(QRectF(3, mAxis - 8, 14, 16), Qt::AlignCenter, QStringLiteral("M"));

    QFont caption("DejaVu Sans");
    caption.setPixelSize(10);
    p.setFont(caption);
    p.setPen(QColor(0x3d, 0x55, 0x6b));
    p.drawText(QRectF(0, h - 19, w, 14), Qt::AlignCenter, QStringLiteral("расчет стальных балок"));
}

} // namespace

QIcon actionImage(int index)
{
    if (index < 0 || index >= ActionImageCount)
        return {};
    return iconOf(ActionDrawings[static_cast<std::size_t>(index)], false);
}

QIcon setGlyph() { return iconOf(drawCheck, true); }

QIcon clearGlyph() { return iconOf(drawCross, true); }

QPixmap aboutPicture()
{
    constexpr int Width = 135, Height = 200;
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawAboutPicture(p, Width, Height);
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace ferun
