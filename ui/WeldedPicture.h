#pragma once

#include <QPixmap>

namespace ferun {

// The welded I-section with its four plate dimensions marked: flange width bf1 and thickness tf1,
// web height hw and thickness tw. Drawn in code, 225 × 156.
QPixmap weldedSectionPicture();

} // namespace ferun
