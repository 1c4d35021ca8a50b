#include "WeldedPicture.h"

#include <QPainter>

namespace ferun {
namespace {

// A dimension line with ticks at both ends and its label beside the middle.
void dimension(QPainter& p, QPointF a, QPointF b, const QString& label, QPointF labelAt)
{
    p.drawLine(a, b);
    const bool horizontal = a.y() == b.y();
    for (const QPointF end : {a, b}) {
        if (horizontal)
            p.drawLine(end + QPointF(0, -4), end + QPointF(0, 4));
        else
            p.drawLine(end + QPointF(-4, 0), end + QPointF(4, 0));
    }
    p.drawText(labelAt, label);
}

} // namespace

QPixmap weldedSectionPicture()
{
    QPixmap picture(225, 156);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, 6); // room above for the flange-width label
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setItalic(true);
    p.setFont(font);

    // The section: two flanges 100 × 12 and a web 8 wide between them, centred at x = 100.
    const QColor steel(200, 205, 215);
    const QRectF top(50, 18, 100, 12), bottom(50, 120, 100, 12), web(96, 30, 8, 90);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(steel);
    for (const QRectF& plate : {top, bottom, web})
        p.drawRect(plate);
    // Fillet welds where the web meets the flanges.
    p.setBrush(QColor(230, 120, 30));
    p.setPen(Qt::NoPen);
    for (const double y : {30.0, 114.0})
        for (const double x : {90.0, 104.0})
            p.drawRect(QRectF(x, y, 6, 6));

    p.setPen(QPen(QColor(30, 60, 160), 1));
    dimension(p, {50, 8}, {150, 8}, "bf1", {88, 6});
    dimension(p, {160, 18}, {160, 30}, "tf1", {166, 29});
    dimension(p, {40, 30}, {40, 120}, "hw", {14, 80});
    dimension(p, {96, 142}, {104, 142}, "tw", {110, 147});
    p.drawLine(QPointF(96, 132), QPointF(96, 146));
    p.drawLine(QPointF(104, 132), QPointF(104, 146));
    return picture;
}

} // namespace ferun
