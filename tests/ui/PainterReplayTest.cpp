// The view paints only the exposed part of the picture: every part must look as that part of the
// whole picture, whatever reaches into it from outside (a long diagram segment, a thick pen).

#include "PainterReplay.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <utility>
#include <vector>

using namespace ferun;

namespace {

Primitive polyline(std::vector<PixelPoint> points, int width)
{
    Primitive p;
    p.kind = PrimitiveKind::Polyline;
    p.points = std::move(points);
    p.pen = {clPurple, width};
    return p;
}

} // namespace

class PainterReplayTest : public QObject {
    Q_OBJECT

private slots:
    void aRegionPaintsAsThatPartOfTheWholePicture_data()
    {
        QTest::addColumn<QRect>("region");
        QTest::newRow("inside one long segment") << QRect(400, 0, 100, 200);
        QTest::newRow("just below a thick line") << QRect(0, 52, 1000, 60);
        QTest::newRow("a corner") << QRect(880, 130, 60, 60);
        QTest::newRow("the left half") << QRect(0, 0, 500, 200);
    }

    void aRegionPaintsAsThatPartOfTheWholePicture()
    {
        QFETCH(QRect, region);
        // A diagram line with short segments at both ends and one long segment between them, and a
        // thick axis whose pen reaches beyond the line it is drawn on.
        const std::vector<Primitive> primitives{
            polyline({{100, 100}, {110, 20}, {120, 180}, {890, 150}, {900, 100}}, 1),
            polyline({{100, 51}, {900, 51}}, 4)};
        const QSize picture(1000, 200);
        const QImage whole = renderDrawingRegion(primitives, picture, Qt::white, QRect(QPoint(0, 0), picture));
        const QImage part = renderDrawingRegion(primitives, picture, Qt::white, region);
        // Qt cuts a line at the clip before it rasterizes it, so a long line crossing the region may
        // step a pixel elsewhere than in the whole picture: a few such pixels, no missing strokes.
        const QImage expected = whole.copy(region);
        int differing = 0, inked = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) {
                differing += part.pixel(x, y) != expected.pixel(x, y);
                inked += expected.pixel(x, y) != QColor(Qt::white).rgb();
            }
        QVERIFY(inked >= 20);
        QVERIFY2(differing <= 10, qPrintable(QString("%1 of %2 inked pixels differ").arg(differing).arg(inked)));
    }
};

QTEST_MAIN(PainterReplayTest)
#include "PainterReplayTest.moc"
