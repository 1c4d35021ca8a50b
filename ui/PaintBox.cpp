/*
 * Hands painting and mouse press, move and release to the owner's callbacks; an unset callback
 * leaves its event unhandled, and painting passes only the exposed rectangle.
 */
#include "PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ferun {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    setMouseTracking(true); // the read-out follows the pointer with no button held
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    if (!onPaint)
        return;
    QPainter painter(this);
    onPaint(painter, event->rect());
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event);
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(event);
}

} // namespace ferun
