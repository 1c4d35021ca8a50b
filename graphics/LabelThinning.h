#pragma once

#include "Primitives.h"
#include "SchemeDrawing.h"

#include <vector>

namespace ferun {

// The primitives with every text left out that would overlap a text kept before it (in drawing
// order, so the scheme's and the extremes' texts win over the diagram ordinates that follow them).
// For pictures printed at a fixed size, where crowded labels would print on top of each other.
std::vector<Primitive> withoutOverlappingTexts(std::vector<Primitive> primitives, const TextWidth& textWidth,
                                               int textHeight);

} // namespace ferun
