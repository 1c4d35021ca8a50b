#pragma once

#include <QIcon>
#include <QPixmap>

namespace ferun {

// The 16 × 16 image strip of the menu, toolbar, page tabs and parameter list, drawn in code.
// Indices: 0 help, 1 about, 2 run, 3 open, 4 and 5 save, 6 forces, 7 moments, 8 distributed loads,
// 9 numbers/values, 10 grid, 11 approximation, 12 show all, 13 parameters / section selection,
// 14 clear report, 15 welded section, 16 deflection diagram, 17 the parameter page's tab. An index
// outside 0..17 gives an empty icon.
QIcon actionImage(int index);
inline constexpr int ActionImageCount = 18;

// The check mark of the "set" buttons: a normal and a disabled (greyed) state.
QIcon setGlyph();

// The cross of the "clear" buttons.
QIcon clearGlyph();

// The 135 × 200 picture of the about box.
QPixmap aboutPicture();

} // namespace ferun
