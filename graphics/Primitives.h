#pragma once

#include "BeamModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ferun {

// The picture as data: an ordered list of drawing primitives in paint-box pixels (origin top-left,
// y downwards). Each primitive carries the pen, brush and font colour it is drawn with, so the list
// can be examined without a canvas and replayed on any.

enum class GlyphIndex { OPLEFT = 0, OPRIGHT = 1, F_UP = 2, F_DOWN = 3, M_CCW = 4, M_CW = 5 };

enum class PrimitiveKind { Line, Polyline, Rectangle, Ellipse, Glyph, Text };

enum class BrushStyle { Clear, VerticalHatch };

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(PixelPoint, PixelPoint) = default;
};

struct Pen {
    TColor color = clBlack;
    int width = 1;
    bool dashed = false; // the admissible deflection
    friend bool operator==(Pen, Pen) = default;
};

struct Brush {
    BrushStyle style = BrushStyle::Clear;
    TColor color = clBlack;
    friend bool operator==(Brush, Brush) = default;
};

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Line;
    // Line: its two ends; Polyline: its vertices; Rectangle and Ellipse: the top-left corner and the
    // bottom-right corner of the bounding box, the latter just outside it as on a GDI canvas;
    // Glyph and Text: the top-left corner.
    std::vector<PixelPoint> points;
    Pen pen;
    Brush brush;
    TColor fontColor = clBlack;
    GlyphIndex glyph = GlyphIndex::OPLEFT;
    std::string text; // UTF-8
};

inline constexpr TColor HatchGreen{0, 128, 0};
// The elastic line of the deflection band.
inline constexpr TColor DeflectionBlue{0, 64, 192};
// The view's start background: the system's tooltip (window-info) colour.
inline constexpr TColor InfoBackground{255, 255, 225};

} // namespace ferun
