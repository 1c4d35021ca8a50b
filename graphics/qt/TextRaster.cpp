#include "TextRaster.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

namespace ferun {
namespace {

// Where a glyph is put in the image a mask is captured from: far enough from every edge for any
// glyph of a picture-sized font.
constexpr int CaptureSize = 96;
constexpr int CaptureOrigin = 32;

// x·a/255 for the four bytes of a pixel at once, rounded as the raster engine rounds.
inline QRgb byteMul(QRgb x, unsigned a)
{
    unsigned t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    unsigned u = ((x >> 8) & 0xff00ff) * a;
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return u | t;
}

// An opaque colour over a pixel with coverage a: the colour and the pixel scaled apart, then added.
inline QRgb blend(QRgb colour, unsigned a, QRgb pixel)
{
    const QRgb source = byteMul(colour, a);
    return source + byteMul(pixel, qAlpha(~source));
}

} // namespace

TextRaster::TextRaster(const QRawFont& font) : m_font(font) {}

TextRaster::Mask TextRaster::capture(quint32 glyph, int sixtyfourths) const
{
    // White on black: each pixel's blue byte is then the engine's coverage of that pixel.
    QImage image(CaptureSize, CaptureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(CaptureOrigin + sixtyfourths / 64.0, CaptureOrigin)});
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    Mask mask;
    mask.captured = true;
    for (int y = 0; y < CaptureSize; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < CaptureSize; ++x)
            if (const int coverage = qBlue(row[x])) {
                const int atX = x - CaptureOrigin, atY = y - CaptureOrigin;
                if (mask.inks.empty()) {
                    mask.left = mask.right = atX;
                    mask.top = atY;
                }
                mask.left = std::min(mask.left, atX);
                mask.right = std::max(mask.right, atX + 1);
                mask.bottom = atY + 1;
                mask.inks.push_back(
                    {static_cast<std::int16_t>(atX), static_cast<std::int16_t>(atY), static_cast<std::uint8_t>(coverage)});
            }
    }
    return mask;
}

TextRaster::Mask& TextRaster::mask(quint32 glyph, int sixtyfourths)
{
    if (glyph >= m_masks.size())
        m_masks.resize(glyph + 1);
    if (!m_masks[glyph])
        m_masks[glyph] = std::make_unique<Masks>();
    Mask& mask = (*m_masks[glyph])[static_cast<std::size_t>(sixtyfourths)];
    if (!mask.captured)
        mask = capture(glyph, sixtyfourths);
    return mask;
}

TextRaster::Target::Target(QImage& image, const QRect& clip)
    : pixels(reinterpret_cast<QRgb*>(image.bits())), stride(static_cast<int>(image.bytesPerLine() / 4))
{
    const QRect inside = clip & image.rect();
    left = inside.left();
    top = inside.top();
    right = inside.left() + inside.width();
    bottom = inside.top() + inside.height();
}

void TextRaster::paint(const Target& target, quint32 glyph, double x, int baseline, QRgb colour)
{
    // The engine takes positions in 26.6 fixed point, cut towards zero, and places a glyph by the
    // floor of that with one of the 64 fractions.
    const int fixed = static_cast<int>(x * 64);
    const Mask& m = mask(glyph, fixed & 63);
    const int left = (fixed >> 6) + m.left, right = (fixed >> 6) + m.right;
    const int top = baseline + m.top, bottom = baseline + m.bottom;
    const Target& t = target;
    if (right <= t.left || left >= t.right || bottom <= t.top || top >= t.bottom)
        return;
    const bool whole = left >= t.left && right <= t.right && top >= t.top && bottom <= t.bottom;
    const bool keepsItself = blendKeeps(colour);
    for (const Ink& ink : m.inks) {
        const int px = (fixed >> 6) + ink.x, py = baseline + ink.y;
        if (!whole && (px < t.left || px >= t.right || py < t.top || py >= t.bottom))
            continue;
        QRgb& pixel = t.pixels[py * t.stride + px];
        // Crowded labels paint the same pixels over and over: most are already the colour.
        if (pixel == colour && keepsItself)
            continue;
        pixel = ink.coverage == 255 ? colour : blend(colour, ink.coverage, pixel);
    }
}

bool TextRaster::blendKeeps(QRgb colour)
{
    if (colour != m_checkedColour) {
        m_checkedColour = colour;
        m_keeps = true;
        for (unsigned a = 0; a <= 255; ++a)
            m_keeps = m_keeps && blend(colour, a, colour) == colour;
    }
    return m_keeps;
}

} // namespace ferun
