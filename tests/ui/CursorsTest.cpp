#include "Cursors.h"

#include <QBitmap>
#include <QImage>
#include <QTest>

using namespace ferun;

Q_DECLARE_METATYPE(ferun::CursorId)

namespace {

// A cursor's pixels: black where the bitmap is set, white where only the mask is, clear elsewhere.
struct Pixels {
    QImage bitmap, mask;

    explicit Pixels(const QCursor& cursor)
        : bitmap(cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32)),
          mask(cursor.mask().toImage().convertToFormat(QImage::Format_RGB32))
    {
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < bitmap.width() && y < bitmap.height(); }
    // A set bit of a bitmap comes back as black.
    bool black(int x, int y) const { return inside(x, y) && bitmap.pixel(x, y) == qRgb(0, 0, 0); }
    bool shown(int x, int y) const { return inside(x, y) && mask.pixel(x, y) == qRgb(0, 0, 0); }
    bool white(int x, int y) const { return shown(x, y) && !black(x, y); }
};

// Black pixels of the row (step 1, 0) or the column (step 0, 1) through `through`.
int blackAlong(const Pixels& pixels, QPoint through, QPoint step)
{
    int count = 0;
    for (QPoint p = through - step * 32; p != through + step * 32; p += step)
        count += pixels.black(p.x(), p.y());
    return count;
}

// The block round the hot spot that holds the scale cursors' letter.
const QRect LetterBlock(12, 11, 9, 11);

} // namespace

class CursorsTest : public QObject {
    Q_OBJECT

private slots:
    void cursors_data();
    void cursors();
    void cursorsDifferFromEachOther();
    void scaleCursorsDifferOnlyInTheirLetter();
};

void CursorsTest::cursors_data()
{
    QTest::addColumn<CursorId>("id");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addColumn<bool>("horizontalArrow");
    QTest::addColumn<bool>("verticalArrow");
    QTest::newRow("image width") << CursorId::CUR_IMGWIDTH << QPoint(16, 16) << true << false;
    QTest::newRow("Q scale") << CursorId::CUR_SCALEQ << QPoint(16, 16) << false << true;
    QTest::newRow("M scale") << CursorId::CUR_SCALEM << QPoint(16, 16) << false << true;
    QTest::newRow("pan") << CursorId::CUR_PAN << QPoint(15, 15) << true << true;
}

void CursorsTest::cursors()
{
    QFETCH(CursorId, id);
    QFETCH(QPoint, hotSpot);
    QFETCH(bool, horizontalArrow);
    QFETCH(bool, verticalArrow);
    const QCursor cursor = ferunCursor(id);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), hotSpot);
    const Pixels pixels(cursor);
    QCOMPARE(pixels.bitmap.size(), QSize(32, 32));
    QCOMPARE(pixels.mask.size(), QSize(32, 32));
    QVERIFY2(pixels.shown(hotSpot.x(), hotSpot.y()), "the hot spot is off the drawing");

    // Black lines with a white outline: every black pixel is shown, and so are all its neighbours,
    // so the lines stay visible on black as well as on white.
    int black = 0, white = 0, clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            black += pixels.black(x, y);
            white += pixels.white(x, y);
            clear += !pixels.shown(x, y);
            if (!pixels.black(x, y))
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    QVERIFY2(!pixels.inside(x + dx, y + dy) || pixels.shown(x + dx, y + dy),
                             qPrintable(QString("no outline at %1,%2").arg(x + dx).arg(y + dy)));
        }
    QVERIFY(black >= 60);
    QVERIFY(white >= black / 2);
    QVERIFY2(clear >= 32 * 32 / 3, "the cursor hides too much of the picture under it");

    // The double-headed arrows run through the hot spot: across for the width, up and down for the
    // scales, both ways for panning.
    const int across = blackAlong(pixels, hotSpot, QPoint(1, 0)), upDown = blackAlong(pixels, hotSpot, QPoint(0, 1));
    QCOMPARE(across >= 17, horizontalArrow);
    QCOMPARE(upDown >= 17, verticalArrow);
}

void CursorsTest::cursorsDifferFromEachOther()
{
    const CursorId ids[] = {CursorId::CUR_IMGWIDTH, CursorId::CUR_SCALEQ, CursorId::CUR_SCALEM, CursorId::CUR_PAN};
    for (std::size_t i = 0; i < std::size(ids); ++i)
        for (std::size_t j = i + 1; j < std::size(ids); ++j) {
            const Pixels a(ferunCursor(ids[i])), b(ferunCursor(ids[j]));
            QVERIFY2(a.bitmap != b.bitmap, qPrintable(QString("cursors %1 and %2").arg(i).arg(j)));
        }
}

void CursorsTest::scaleCursorsDifferOnlyInTheirLetter()
{
    const Pixels q(ferunCursor(CursorId::CUR_SCALEQ)), m(ferunCursor(CursorId::CUR_SCALEM));
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (q.black(x, y) == m.black(x, y) && q.shown(x, y) == m.shown(x, y))
                continue;
            ++differing;
            QVERIFY2(LetterBlock.contains(x, y), qPrintable(QString("%1,%2 differs").arg(x).arg(y)));
        }
    QVERIFY(differing >= 4);

    // The letters are inverted: white pixels cut out of a solid black block, which has a black rim.
    for (const Pixels* letter : {&q, &m}) {
        int white = 0;
        for (int y = LetterBlock.top(); y <= LetterBlock.bottom(); ++y)
            for (int x = LetterBlock.left(); x <= LetterBlock.right(); ++x) {
                QVERIFY(letter->shown(x, y));
                white += letter->white(x, y);
                const bool rim = x == LetterBlock.left() || x == LetterBlock.right() || y == LetterBlock.top() ||
                                 y == LetterBlock.bottom();
                if (rim)
                    QVERIFY2(letter->black(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(white >= 12);
    }
}

QTEST_MAIN(CursorsTest)
#include "CursorsTest.moc"
