#include "ColorSwatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ferun {

ColorSwatch::ColorSwatch(const QColor& color, QWidget* parent) : QFrame(parent), m_color(color)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(contentsRect(), m_color);
    if (hasFocus()) {
        // A dotted frame inside the fill, in black or white, whichever stands out from the colour. The
        // style's focus frame would appear only after the keyboard has been used, and a swatch is
        // also picked by keyboard straight after the window opens.
        p.setPen(QPen(m_color.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
        p.drawRect(contentsRect().adjusted(2, 2, -3, -3));
    }
    p.end();
    QFrame::paintEvent(event); // the bevel
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QFrame::mouseReleaseEvent(event);
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            emit clicked();
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace ferun
