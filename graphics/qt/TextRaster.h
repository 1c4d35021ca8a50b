#pragma once

#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <array>
#include <memory>
#include <vector>

namespace ferun {

// Paints glyphs of one raw font straight into an RGB32 image, pixel for pixel as QPainter's raster
// engine paints them with an opaque pen: the same coverage masks (taken from the engine itself, one
// per glyph and 1/64-pixel horizontal position) blended the same way. A picture of a full beam
// prints a hundred thousand glyphs crowded into a few rows of pixels; the engine's per-glyph
// bookkeeping costs more than the blending, and this leaves only the blending.
class TextRaster {
public:
    explicit TextRaster(const QRawFont& font);

    // The pixels painted into, and the part of them that may change: columns [left, right) and
    // rows [top, bottom).
    struct Target {
        Target(QImage& image, const QRect& clip);
        QRgb* pixels;
        int stride; // in pixels
        int left, top, right, bottom;
    };

    // The glyph `glyph` with its baseline's left end at (x, baseline), in the image's pixels,
    // painted in the opaque `colour`.
    void paint(const Target& target, quint32 glyph, double x, int baseline, QRgb colour);

private:
    // The pixels a glyph covers at all, from the whole pixel of its position on the baseline.
    struct Ink {
        std::int16_t x;
        std::int16_t y;
        std::uint8_t coverage;
    };
    struct Mask {
        bool captured = false;
        int left = 0, top = 0, right = 0, bottom = 0; // a box that holds every ink, ends excluded
        std::vector<Ink> inks;
    };
    using Masks = std::array<Mask, 64>; // one glyph's, at each 64th of a pixel

    Mask& mask(quint32 glyph, int sixtyfourths);
    Mask capture(quint32 glyph, int sixtyfourths) const;

    // Whether the colour blended over itself stays itself at every coverage (the rounding could
    // make it drift), for the last colour asked about.
    bool blendKeeps(QRgb colour);

    QRawFont m_font;
    QRgb m_checkedColour = 0; // the colours asked about are opaque: this one is not
    bool m_keeps = false;
    std::vector<std::unique_ptr<Masks>> m_masks; // by glyph index
};

} // namespace ferun
