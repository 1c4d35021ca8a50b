// The glyph blitter against QPainter itself: the same glyphs at the same places must give the same
// pixels, at every fraction of a pixel, partly outside the clip, over a busy background.

#include "PainterReplay.h"
#include "TextRaster.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <random>

using namespace ferun;

// Qt Test runs each test once for every row its _data function adds; both tests draw the same
// glyphs with QPainter into `expected` and with TextRaster into `actual`, then require the pixels
// to match exactly.
class TextRasterTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsThePainterDoes_data()
    {
        QTest::addColumn<QPoint>("shift"); // the painter's translation, as a view region's corner
        // The clip is in image pixels, as the blitter takes it; the painter gets it moved into its
        // translated coordinates.
        QTest::addColumn<QRect>("clip");
        QTest::newRow("whole image") << QPoint(0, 0) << QRect(0, 0, 240, 90);
        QTest::newRow("clipped") << QPoint(0, 0) << QRect(17, 9, 150, 61);
        // With a corner far from the origin, a blitter that forgot to take the corner off would
        // draw nothing inside the image.
        QTest::newRow("translated region") << QPoint(9000, 70000) << QRect(3, 0, 230, 88);
    }

    void paintsAsThePainterDoes()
    {
        QFETCH(QPoint, shift);
        QFETCH(QRect, clip);
        const QRawFont font = QRawFont::fromFont(pictureFont());
        QVERIFY(font.isValid());
        // Digits, punctuation, Latin and Cyrillic letters give glyphs of many shapes; a character
        // that repeats simply gives the same glyph index twice.
        const QList<quint32> glyphs = font.glyphIndexesForString("0123456789,.-=[]MaxinкНм*Эп.QРзер");

        // Every pixel gets a different mix, so a wrong blend cannot hide: pixel (10, 4) is red 70,
        // green 44, blue 42.
        QImage background(240, 90, QImage::Format_RGB32);
        for (int y = 0; y < background.height(); ++y)
            for (int x = 0; x < background.width(); ++x)
                background.setPixel(x, y, qRgb((x * 7) & 255, (y * 11) & 255, ((x + y) * 3) & 255));
        // Both copies start from the same background; QImage shares the data until one of them is
        // written.
        QImage expected = background, actual = background;

        // A fixed seed draws the same 3000 glyphs on every run, so a failure repeats.
        std::mt19937 random(20261212);
        // Positions run past the 240 × 90 image on every side, so some glyphs are cut by the image
        // edge or the clip.
        std::uniform_real_distribution<double> across(-30.0, 250.0), fraction(0.0, 1.0);
        std::uniform_int_distribution<int> down(-10, 110), byte(0, 255);
        std::uniform_int_distribution<qsizetype> pick(0, glyphs.size() - 1);
        TextRaster raster(font);
        const TextRaster::Target target(actual, clip);
        QPainter painter(&expected);
        // translate(-shift) maps a point p to p − shift, so the clip is moved by +shift: in the
        // translated row the clip's left edge 3 becomes 9003 for the painter and lands on image
        // column 3 again.
        painter.translate(-shift);
        painter.setClipRect(clip.translated(shift));
        for (int i = 0; i < 3000; ++i) {
            // Positions as the replay forms them: a whole pixel plus the advances before the glyph.
            const double x = shift.x() + std::floor(across(random)) + fraction(random) * 20;
            const int baseline = shift.y() + down(random);
            const quint32 glyph = glyphs[pick(random)];
            const QRgb colour = qRgb(byte(random), byte(random), byte(random));

            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyph});
            run.setPositions({QPointF(x, baseline)});
            painter.setPen(QColor(colour));
            // With origin (0, 0) the glyph is drawn at the run's own position, given in the
            // painter's translated coordinates.
            painter.drawGlyphRun(QPointF(0, 0), run);

            // Subtracting the shift gives image coordinates: with shift 9000 an x of 9012.4
            // reaches the blitter as 12.4.
            raster.paint(target, glyph, x - shift.x(), baseline - shift.y(), colour);
        }
        painter.end();

        // If the painter had drawn nothing, both images would equal the background and the
        // comparison below would pass with nothing tested.
        QVERIFY(expected != background);
        // Comparing pixel by pixel names the first pixel that differs and both colours in hex;
        // QFAIL returns at that first one.
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) != actual.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel (%1, %2): painter %3, blitter %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(expected.pixel(x, y), 8, 16)
                                         .arg(actual.pixel(x, y), 8, 16)));
    }

    // Labels crowded into a few pixels: most of their glyphs land on pixels already of their colour.
    // For some colours the engine's rounding still moves such a pixel, so it may not be skipped.
    void crowdedGlyphsOfOneColour_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("purple, unmoved by its own blend") << qRgb(128, 0, 128);
        QTest::newRow("a colour its own blend moves") << qRgb(152, 191, 173);
    }

    // 400 glyphs of one colour land within a few pixels of x 20–24 and baselines 22–25, so most of
    // them cover pixels an earlier glyph has already coloured.
    void crowdedGlyphsOfOneColour()
    {
        QFETCH(QRgb, colour);
        const QRawFont font = QRawFont::fromFont(pictureFont());
        const QList<quint32> glyphs = font.glyphIndexesForString("0123456789,-");
        QImage expected(60, 40, QImage::Format_RGB32);
        expected.fill(qRgb(255, 255, 225));
        QImage actual = expected;

        std::mt19937 random(7);
        std::uniform_real_distribution<double> across(20.0, 24.0);
        std::uniform_int_distribution<int> down(22, 25);
        std::uniform_int_distribution<qsizetype> pick(0, glyphs.size() - 1);
        TextRaster raster(font);
        // Whole-image clip and no translation, so the blitter and the painter use the same
        // coordinates.
        const TextRaster::Target target(actual, actual.rect());
        QPainter painter(&expected);
        painter.setPen(QColor(colour));
        for (int i = 0; i < 400; ++i) {
            const double x = across(random);
            const int baseline = down(random);
            const quint32 glyph = glyphs[pick(random)];
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyph});
            run.setPositions({QPointF(x, baseline)});
            painter.drawGlyphRun(QPointF(0, 0), run);
            raster.paint(target, glyph, x, baseline, colour);
        }
        painter.end();
        QCOMPARE(actual, expected);
    }
};

QTEST_MAIN(TextRasterTest)
#include "TextRasterTest.moc"
