/*
 * Paints the slider in three passes so a highlight band sits between the groove and the handle:
 * first the groove and ticks, then the band from the minimum to the clamped selection end, then
 * the handle on top. setSelEnd repaints only when the value actually changes.
 */
#include "TrackBar.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ferun {

TrackBar::TrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void TrackBar::setSelEnd(int value)
{
    if (value == m_selEnd)
        return;
    m_selEnd = value;
    update();
}

void TrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    // The groove is drawn alone first, so the band can go over it and the handle can later cover
    // the band.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    // The highlight lies on the groove, under the handle.
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    // Span is how far the handle travels; sliderPositionFromValue maps values into 0..span.
    const int span = horizontal ? groove.width() - handle.width() : groove.height() - handle.height();
    // A selection end at or below the minimum draws no band.
    const int end = std::clamp(m_selEnd, minimum(), maximum());
    if (end > minimum() && span > 0) {
        const int from = QStyle::sliderPositionFromValue(minimum(), maximum(), minimum(), span, option.upsideDown);
        const int to = QStyle::sliderPositionFromValue(minimum(), maximum(), end, span, option.upsideDown);
        // Half a handle is added so the band runs between handle centres: with range 0..100, end
        // 50, span 200 and a 20-px handle, from 0, to 100, a 10, b 110, giving a 100-px band.
        const int half = (horizontal ? handle.width() : handle.height()) / 2;
        // Taking min and max keeps the width positive when the slider is upside down.
        const int a = std::min(from, to) + half, b = std::max(from, to) + half;
        const QPoint centre = groove.center();
        // A 5-px band centred on the groove's middle line.
        const QRect stretch = horizontal ? QRect(groove.left() + a, centre.y() - 2, b - a, 5)
                                         : QRect(centre.x() - 2, groove.top() + a, 5, b - a);
        painter.fillRect(stretch, palette().color(QPalette::Highlight));
    }

    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

} // namespace ferun
