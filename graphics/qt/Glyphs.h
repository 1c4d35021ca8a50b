#pragma once

#include "Primitives.h"

#include <QImage>

namespace ferun {

// The six 32 × 32 scheme glyphs, drawn in code on a transparent ground. Each is placed by its
// top-left corner with its column 16 on the load's or support's x:
// OPLEFT   pinned support: hinge ring at the top centre (centred on the beam end at row 6), a
//          grey-filled triangle under it, a base line with diagonal ground hatching;
// OPRIGHT  movable support: hinge ring at the top centre, a narrow grey vertical strut, a shorter
//          base line with hatching;
// F_UP     black vertical arrow pointing up, its tail at the lower end;
// F_DOWN   black vertical arrow pointing down, its head at the lower end (standing on the beam);
// M_CCW    blue circular arrow, counter-clockwise, centred (16, 16);
// M_CW     blue circular arrow, clockwise, centred (16, 16).
QImage schemeGlyph(GlyphIndex index);

} // namespace ferun
