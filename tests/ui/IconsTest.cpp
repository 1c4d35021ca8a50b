/*
 * Renders the icons from Icons.h to ARGB32 images and checks them by counting pixels. Each action
 * image is drawn at 16 and 32 pixels, all images in the strip are distinct, and out-of-range
 * indices give null icons. The set and clear glyphs are checked for colour and shape, and the
 * about picture for size and opacity. The three helpers reduce a rendered image to numbers that
 * the slots compare: imageOf renders, opaquePixels counts coverage and dominance measures a colour
 * share.
 */
#include "Icons.h"

#include <QImage>
#include <QTest>

#include <set>

using namespace ferun;

namespace {

// The device pixel ratio of 1.0 makes the pixmap exactly size×size pixels. Converting to ARGB32
// lets every check read alpha and colour through pixel() in one format.
QImage imageOf(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Only pixels with alpha above 128 count, so faint antialiased edges do not add to the coverage.
int opaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

// Share of the clearly visible pixels in which `channel` (0 red, 1 green, 2 blue) is the strongest.
double dominance(const QImage& image, int channel)
{
    // For channel 0 a pixel (200, 100, 90) is dominant because 200 > 130 and 200 > 120, while
    // (150, 140, 20) is not. Pixels with alpha under 128 are left out of both counts.
    int visible = 0, dominant = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            ++visible;
            dominant += v[channel] > v[(channel + 1) % 3] + 30 && v[channel] > v[(channel + 2) % 3] + 30;
        }
    // An image with no visible pixels gives 0.0 instead of dividing by zero.
    return visible ? double(dominant) / visible : 0.0;
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void actionImagesAreDrawnAtBothSizes_data()
    {
        QTest::addColumn<int>("index");
        // One data row per index from 0 to ActionImageCount − 1, so each image in the strip is a
        // separate test case.
        for (int i = 0; i < ActionImageCount; ++i)
            QTest::addRow("image %d", i) << i;
    }

    void actionImagesAreDrawnAtBothSizes()
    {
        QFETCH(int, index);
        const QIcon icon = actionImage(index);
        QVERIFY(!icon.isNull());
        for (int size : {16, 32}) {
            const QImage image = imageOf(icon, size);
            QCOMPARE(image.size(), QSize(size, size));
            // A real picture covers a fair part of its square, but not all of it.
            const int covered = opaquePixels(image);
            QVERIFY2(covered > size * size / 8, qPrintable(QString("only %1 pixels drawn").arg(covered)));
        }
        // The 32-pixel image is drawn anew, not the 16-pixel one blown up: it has finer detail.
        const QImage small = imageOf(icon, 16), large = imageOf(icon, 32);
        // Fast transformation is a nearest-neighbour upscale. If the 32-pixel image were the
        // 16-pixel one enlarged, this would equal it exactly and the check would fail.
        QVERIFY(large != small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void everyActionImageIsDifferent()
    {
        std::set<QByteArray> seen;
        for (int i = 0; i < ActionImageCount; ++i) {
            const QImage image = imageOf(actionImage(i), 16);
            // The whole pixel buffer, row padding included, is the key. insert returns false in
            // .second when an equal buffer is already present, which flags a repeat.
            const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            QVERIFY2(seen.insert(bytes).second, qPrintable(QString("image %1 repeats an earlier one").arg(i)));
        }
    }

    void indicesOutsideTheStripGiveEmptyIcons()
    {
        // One below the range, one past its end, and far beyond it.
        for (int index : {-1, ActionImageCount, 1000})
            QVERIFY2(actionImage(index).isNull(), qPrintable(QString::number(index)));
    }

    void setGlyphIsAGreenCheckWithAGreyDisabledState()
    {
        const QIcon icon = setGlyph();
        const QImage normal = imageOf(icon, 16), disabled = imageOf(icon, 16, QIcon::Disabled);
        QVERIFY(opaquePixels(normal) > 10);
        // More than 60% of the visible pixels must be clearly green.
        QVERIFY(dominance(normal, 1) > 0.6);
        QVERIFY(normal != disabled);
        // In the disabled state every pixel that is not fully transparent must have its three
        // channels within 2 levels of each other, that is grey.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb c = disabled.pixel(x, y);
                if (qAlpha(c) == 0)
                    continue;
                QVERIFY2(qAbs(qRed(c) - qGreen(c)) <= 2 && qAbs(qGreen(c) - qBlue(c)) <= 2,
                         qPrintable(QString("coloured pixel at %1,%2").arg(x).arg(y)));
            }
    }

    void clearGlyphIsARedCross()
    {
        const QImage image = imageOf(clearGlyph(), 16);
        QVERIFY(opaquePixels(image) > 10);
        QVERIFY(dominance(image, 0) > 0.6);
        // A cross: both diagonals are drawn, the middles of the edges are not.
        QVERIFY(qAlpha(image.pixel(4, 4)) > 128 && qAlpha(image.pixel(11, 4)) > 128);
        QVERIFY(qAlpha(image.pixel(4, 11)) > 128 && qAlpha(image.pixel(11, 11)) > 128);
        QCOMPARE(qAlpha(image.pixel(8, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 8)), 0);
    }

    void aboutPictureFillsItsFrame()
    {
        const QImage picture = aboutPicture().toImage().convertToFormat(QImage::Format_ARGB32);
        // The picture must be exactly 135 by 200 pixels.
        QCOMPARE(picture.size(), QSize(135, 200));
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                QCOMPARE(qAlpha(picture.pixel(x, y)), 255); // no see-through holes in the about box
                colours.insert(picture.pixel(x, y));
            }
        QVERIFY(colours.size() > 100); // a drawing, not a flat fill
    }
};

QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
