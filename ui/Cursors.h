#pragma once

#include <QCursor>

namespace ferun {

// The picture's own mouse cursors, 32 × 32 and black and white, drawn in code: black lines with a
// white outline, so they show on any background.
// CUR_IMGWIDTH  a horizontal double-headed arrow between two vertical bars (the picture's width);
// CUR_SCALEQ    a vertical double-headed arrow between two horizontal bars with an inverted Q in its
//               middle (the scale of the Q diagram);
// CUR_SCALEM    the same with an M (the scale of the M diagram);
// CUR_PAN       a four-headed arrow cross over a small square, framed by bars at the four edges
//               (moving the picture).
// The hot spot is (16, 16), for CUR_PAN (15, 15): the middle of the drawing.
enum class CursorId { CUR_IMGWIDTH = 1, CUR_SCALEQ = 2, CUR_SCALEM = 3, CUR_PAN = 4 };

QCursor ferunCursor(CursorId id);

} // namespace ferun
