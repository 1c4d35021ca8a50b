#pragma once

#include "SchemeDrawing.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

namespace ferun {

// The picture's font: Debian has no technical-drawing font with Cyrillic, so DejaVu Sans Condensed
// at 13 pixels stands in for it.
QFont pictureFont();

// Text widths measured with that font.
TextWidth pictureTextWidth();

QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

// Paints the primitives in their order; the painter's clip decides what is touched.
void replayDrawing(QPainter& painter, const std::vector<Primitive>& primitives);

// The part `region` (in paint-box pixels) of a built drawing of a picture `picture` pixels large, as
// an image of the region's size: the background where the picture does not reach, the drawing over it.
QImage renderDrawingRegion(const std::vector<Primitive>& primitives, const QSize& picture, const QColor& background,
                           const QRect& region);

// The part `region` of the picture (in paint-box pixels) as an image of the region's size: the
// background where the picture does not reach, the drawing over it. What the view shows at that
// scroll position, and what the command line renders whole.
QImage renderPictureRegion(const BeamModel& model, const DrawingView& view, const QColor& background,
                           const QRect& region);

} // namespace ferun
