#include "Cursors.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include <array>

// Each cursor is first drawn as a picture (black ink, opaque white where white is meant, transparent
// elsewhere) with antialiasing off, so a line between whole-pixel points lights exactly those pixels.
// The picture then becomes the cursor's bitmap (the black pixels) and its mask (everything drawn plus
// a one-pixel ring round the ink, which gives the white outline).

namespace ferun {
namespace {

constexpr int Size = 32;

// A letter of 5 × 7 pixels, '#' for a lit pixel.
using Letter = std::array<const char*, 7>;
constexpr Letter LetterQ{".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"};
constexpr Letter LetterM{"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};

void line(QPainter& p, QPoint from, QPoint to) { p.drawLine(from, to); }

// An arrow head with its tip at `tip`, pointing along `dir` (one of the four axis directions): each
// step back from the tip is one pixel wider on both sides.
void arrowHead(QPainter& p, QPoint tip, QPoint dir, int length)
{
    const QPoint across(qAbs(dir.y()), qAbs(dir.x()));
    for (int d = 0; d < length; ++d) {
        const QPoint middle = tip - dir * d;
        line(p, middle - across * d, middle + across * d);
    }
}

// A straight arrow with heads at both ends; `from` and `to` are the tips.
void doubleArrow(QPainter& p, QPoint from, QPoint to)
{
    constexpr int HeadLength = 4;
    const QPoint dir((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    line(p, from, to);
    arrowHead(p, to, dir, HeadLength);
    arrowHead(p, from, -dir, HeadLength);
}

// A bar two pixels thick across the direction of `from` → `to`.
void bar(QPainter& p, QPoint from, QPoint to, QPoint thickness)
{
    line(p, from, to);
    line(p, from + thickness, to + thickness);
}

// The letter in white on a black block of 9 × 11 pixels centred on `centre`.
void invertedLetter(QPainter& p, QPoint centre, const Letter& letter)
{
    p.fillRect(QRect(centre - QPoint(4, 5), QSize(9, 11)), Qt::black);
    p.setPen(Qt::white);
    const QPoint topLeft = centre - QPoint(2, 3);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (letter[static_cast<std::size_t>(row)][col] == '#')
                p.drawPoint(topLeft + QPoint(col, row));
    p.setPen(Qt::black);
}

void drawImageWidth(QPainter& p)
{
    bar(p, QPoint(3, 8), QPoint(3, 24), QPoint(1, 0));
    bar(p, QPoint(28, 8), QPoint(28, 24), QPoint(1, 0));
    doubleArrow(p, QPoint(6, 16), QPoint(26, 16));
}

void drawScale(QPainter& p, const Letter& letter)
{
    bar(p, QPoint(8, 3), QPoint(24, 3), QPoint(0, 1));
    bar(p, QPoint(8, 28), QPoint(24, 28), QPoint(0, 1));
    doubleArrow(p, QPoint(16, 6), QPoint(16, 26));
    invertedLetter(p, QPoint(16, 16), letter);
}

void drawPan(QPainter& p)
{
    const QPoint c(15, 15);
    p.fillRect(QRect(c - QPoint(4, 4), QSize(9, 9)), Qt::white);
    p.drawRect(QRect(c - QPoint(4, 4), QSize(8, 8))); // an aliased outline covers one pixel more
    doubleArrow(p, c - QPoint(10, 0), c + QPoint(10, 0));
    doubleArrow(p, c - QPoint(0, 10), c + QPoint(0, 10));
    bar(p, c + QPoint(-14, -6), c + QPoint(-14, 6), QPoint(1, 0));
    bar(p, c + QPoint(13, -6), c + QPoint(13, 6), QPoint(1, 0));
    bar(p, c + QPoint(-6, -14), c + QPoint(6, -14), QPoint(0, 1));
    bar(p, c + QPoint(-6, 13), c + QPoint(6, 13), QPoint(0, 1));
}

QImage picture(CursorId id)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    switch (id) {
    case CursorId::CUR_IMGWIDTH:
        drawImageWidth(p);
        break;
    case CursorId::CUR_SCALEQ:
        drawScale(p, LetterQ);
        break;
    case CursorId::CUR_SCALEM:
        drawScale(p, LetterM);
        break;
    case CursorId::CUR_PAN:
        drawPan(p);
        break;
    }
    p.end();
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    const QRgb c = image.pixel(x, y);
    return qAlpha(c) > 128 && qGray(c) < 128;
}

bool nearInk(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isInk(image, x + dx, y + dy))
                return true;
    return false;
}

QImage monoImage()
{
    QImage image(Size, Size, QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)}); // Qt::color0 and Qt::color1
    image.fill(0);
    return image;
}

QCursor cursorOf(const QImage& picture, QPoint hotSpot)
{
    QImage bitmap = monoImage(), mask = monoImage();
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            bitmap.setPixel(x, y, isInk(picture, x, y));
            mask.setPixel(x, y, qAlpha(picture.pixel(x, y)) > 128 || nearInk(picture, x, y));
        }
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}

} // namespace

QCursor ferunCursor(CursorId id)
{
    const QPoint hotSpot = id == CursorId::CUR_PAN ? QPoint(15, 15) : QPoint(16, 16);
    return cursorOf(picture(id), hotSpot);
}

} // namespace ferun
