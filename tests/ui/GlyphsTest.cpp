#include "Glyphs.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace ferun;

Q_DECLARE_METATYPE(ferun::GlyphIndex)

namespace {

constexpr int Axis = 16; // the column placed on the load's or support's x

bool inked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 128; }

// Leftmost and rightmost inked column of a row; {-1, -1} for an empty row.
std::pair<int, int> inkExtent(const QImage& image, int y)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        if (inked(image, x, y)) {
            if (left < 0)
                left = x;
            right = x;
        }
    return {left, right};
}

int inkWidth(const QImage& image, int y)
{
    const auto [left, right] = inkExtent(image, y);
    return left < 0 ? 0 : right - left + 1;
}

int firstInkedRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        if (inkWidth(image, y) > 0)
            return y;
    return -1;
}

int lastInkedRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        if (inkWidth(image, y) > 0)
            return y;
    return -1;
}

int widestRow(const QImage& image)
{
    int widest = 0;
    for (int y = 1; y < image.height(); ++y)
        if (inkWidth(image, y) > inkWidth(image, widest))
            widest = y;
    return widest;
}

// How many pixels of the image differ from their twin across column 16 (x ↔ 32 − x) in `other`;
// column 0 has no twin and must stay empty.
int columnMirrorMismatches(const QImage& image, const QImage& other)
{
    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y) {
        mismatches += qAlpha(image.pixel(0, y)) != 0 || qAlpha(other.pixel(0, y)) != 0;
        for (int x = 1; x < image.width(); ++x)
            mismatches += image.pixel(x, y) != other.pixel(2 * Axis - x, y);
    }
    return mismatches;
}

QString glyphName(GlyphIndex index)
{
    static const std::array<const char*, 6> Names{"OPLEFT", "OPRIGHT", "F_UP", "F_DOWN", "M_CCW", "M_CW"};
    return Names[static_cast<std::size_t>(index)];
}

constexpr std::array<GlyphIndex, 6> AllGlyphs{GlyphIndex::OPLEFT, GlyphIndex::OPRIGHT, GlyphIndex::F_UP,
                                              GlyphIndex::F_DOWN, GlyphIndex::M_CCW,   GlyphIndex::M_CW};

// Ink per 10° sector around the middle of pixel (16, 16), counter-clockwise on screen from the right.
std::array<int, 36> inkBySector(const QImage& image)
{
    std::array<int, 36> sectors{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!inked(image, x, y))
                continue;
            const double degrees = std::atan2(-(y - Axis), x - Axis) * 180 / std::numbers::pi;
            ++sectors[static_cast<std::size_t>(std::fmod(degrees + 360, 360) / 10)];
        }
    return sectors;
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void eachGlyphIsATransparentSquareWithInk_data();
    void eachGlyphIsATransparentSquareWithInk();
    void glyphsDifferFromEachOther();
    void coloursFollowTheRole_data();
    void coloursFollowTheRole();
    void forceArrowsRunDownTheAxis_data();
    void forceArrowsRunDownTheAxis();
    void upArrowIsTheDownArrowTurnedOver();
    void circlesAreCentredWhereTheBeamMeetsTheAxis_data();
    void circlesAreCentredWhereTheBeamMeetsTheAxis();
    void supportsStandOnHatchedGround_data();
    void supportsStandOnHatchedGround();
    void pinnedSupportIsATriangleAndMovableOneAStrut();
    void momentsAreMirrorImages();
    void momentHeadsPointTheWayOfTurning();
};

void GlyphsTest::eachGlyphIsATransparentSquareWithInk_data()
{
    QTest::addColumn<GlyphIndex>("index");
    for (GlyphIndex index : AllGlyphs)
        QTest::newRow(qPrintable(glyphName(index))) << index;
}

void GlyphsTest::eachGlyphIsATransparentSquareWithInk()
{
    QFETCH(GlyphIndex, index);
    const QImage glyph = schemeGlyph(index);
    QCOMPARE(glyph.size(), QSize(32, 32));
    QCOMPARE(glyph.format(), QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(glyph.pixel(corner)), 0);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            drawn += inked(glyph, x, y);
    QVERIFY2(drawn >= 40, qPrintable(QString("only %1 pixels drawn").arg(drawn)));
    QVERIFY2(drawn <= 32 * 32 / 3, qPrintable(QString("%1 pixels drawn: a blot, not a glyph").arg(drawn)));
}

void GlyphsTest::glyphsDifferFromEachOther()
{
    for (std::size_t i = 0; i < AllGlyphs.size(); ++i)
        for (std::size_t j = i + 1; j < AllGlyphs.size(); ++j)
            QVERIFY2(schemeGlyph(AllGlyphs[i]) != schemeGlyph(AllGlyphs[j]),
                     qPrintable(glyphName(AllGlyphs[i]) + " = " + glyphName(AllGlyphs[j])));
}

void GlyphsTest::coloursFollowTheRole_data()
{
    QTest::addColumn<GlyphIndex>("index");
    QTest::addColumn<QString>("role");
    QTest::newRow("pinned support") << GlyphIndex::OPLEFT << "neutral";
    QTest::newRow("movable support") << GlyphIndex::OPRIGHT << "neutral";
    QTest::newRow("force up") << GlyphIndex::F_UP << "black";
    QTest::newRow("force down") << GlyphIndex::F_DOWN << "black";
    QTest::newRow("moment counter-clockwise") << GlyphIndex::M_CCW << "blue";
    QTest::newRow("moment clockwise") << GlyphIndex::M_CW << "blue";
}

void GlyphsTest::coloursFollowTheRole()
{
    QFETCH(GlyphIndex, index);
    QFETCH(QString, role);
    const QImage glyph = schemeGlyph(index);
    int grey = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = glyph.pixel(x, y);
            if (qAlpha(c) < 64) // faint antialiasing fringes carry no colour worth judging
                continue;
            const QString where = QString("%1,%2 is #%3").arg(x).arg(y).arg(c & 0xffffff, 6, 16, QChar('0'));
            if (role == "black")
                QVERIFY2(qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40, qPrintable(where));
            else if (role == "blue")
                QVERIFY2(qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60, qPrintable(where));
            else {
                QVERIFY2(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c), qPrintable(where));
                grey += qRed(c) > 64 && qRed(c) < 224;
            }
        }
    if (role == "neutral")
        QVERIFY2(grey >= 10, "the support body is not filled grey");
}

void GlyphsTest::forceArrowsRunDownTheAxis_data()
{
    QTest::addColumn<GlyphIndex>("index");
    QTest::addColumn<bool>("headAtTop");
    QTest::newRow("up") << GlyphIndex::F_UP << true;
    QTest::newRow("down") << GlyphIndex::F_DOWN << false;
}

void GlyphsTest::forceArrowsRunDownTheAxis()
{
    QFETCH(GlyphIndex, index);
    QFETCH(bool, headAtTop);
    const QImage arrow = schemeGlyph(index);

    // Symmetric about column 16, the shaft on it, every row centred on it.
    QCOMPARE(columnMirrorMismatches(arrow, arrow), 0);
    const int top = firstInkedRow(arrow), bottom = lastInkedRow(arrow);
    for (int y = top; y <= bottom; ++y) {
        QVERIFY2(inked(arrow, Axis, y), qPrintable(QString("the arrow breaks at row %1").arg(y)));
        const auto [left, right] = inkExtent(arrow, y);
        QVERIFY2(qAbs(left + right - 2 * Axis) <= 2, qPrintable(QString("row %1 is off the axis").arg(y)));
    }
    QVERIFY(bottom - top >= 24);

    // Its lower end touches the top of the beam (rows 28..29 of a glyph placed at B − 30): the tip
    // of a downward force, the tail of an upward one.
    QVERIFY2(bottom >= 28 && bottom <= 30, qPrintable(QString::number(bottom)));

    // The head is the wide part, at the end the arrow points to; the shaft is a thin line.
    const int head = widestRow(arrow);
    QVERIFY(inkWidth(arrow, head) >= 5);
    QVERIFY(inkWidth(arrow, (top + bottom) / 2) <= 3);
    if (headAtTop)
        QVERIFY2(head < top + 10, qPrintable(QString::number(head)));
    else
        QVERIFY2(head > bottom - 10, qPrintable(QString::number(head)));
    // The head narrows to its tip.
    const int tip = headAtTop ? top : bottom;
    QVERIFY(inkWidth(arrow, tip) < inkWidth(arrow, head));
}

void GlyphsTest::upArrowIsTheDownArrowTurnedOver()
{
    // Rows y and 31 − y trade places: the same arrow, head at the top instead of the bottom.
    QCOMPARE(schemeGlyph(GlyphIndex::F_UP), schemeGlyph(GlyphIndex::F_DOWN).mirrored(false, true));
}

void GlyphsTest::circlesAreCentredWhereTheBeamMeetsTheAxis_data()
{
    QTest::addColumn<GlyphIndex>("index");
    QTest::addColumn<int>("centreRow");
    QTest::addColumn<int>("minAcross");
    QTest::addColumn<int>("maxAcross");
    // The hinge sits on the beam end (row 6 of a support placed at B − 6); the moment's circle has the
    // beam through its middle (row 16 of a glyph placed at B − 16).
    QTest::newRow("pinned hinge") << GlyphIndex::OPLEFT << 6 << 5 << 8;
    QTest::newRow("movable hinge") << GlyphIndex::OPRIGHT << 6 << 5 << 8;
    QTest::newRow("moment ccw") << GlyphIndex::M_CCW << 16 << 16 << 28;
    QTest::newRow("moment cw") << GlyphIndex::M_CW << 16 << 16 << 28;
}

void GlyphsTest::circlesAreCentredWhereTheBeamMeetsTheAxis()
{
    QFETCH(GlyphIndex, index);
    QFETCH(int, centreRow);
    QFETCH(int, minAcross);
    QFETCH(int, maxAcross);
    const QImage glyph = schemeGlyph(index);
    // The circle's widest row is its centre row: its ends there give the column and the diameter, and
    // the topmost ink (the top of the circle) lies a radius above.
    const auto [left, right] = inkExtent(glyph, centreRow);
    QVERIFY(left >= 0);
    const int across = right - left + 1;
    QVERIFY2(across >= minAcross && across <= maxAcross, qPrintable(QString::number(across)));
    QVERIFY2(qAbs(left + right - 2 * Axis) <= 2, qPrintable(QString("%1..%2").arg(left).arg(right)));
    const int top = firstInkedRow(glyph);
    QVERIFY2(top + (right - left) / 2 == centreRow, qPrintable(QString::number(top)));
    const auto [topLeft, topRight] = inkExtent(glyph, top);
    QVERIFY(qAbs(topLeft + topRight - 2 * Axis) <= 2);
    // A ring, not a dot: its middle is not ink of the outline's colour.
    const QRgb middle = glyph.pixel(Axis, centreRow);
    QVERIFY(qAlpha(middle) < 64 || qGray(middle) > 200);
}

void GlyphsTest::supportsStandOnHatchedGround_data()
{
    QTest::addColumn<GlyphIndex>("index");
    QTest::newRow("pinned") << GlyphIndex::OPLEFT;
    QTest::newRow("movable") << GlyphIndex::OPRIGHT;
}

void GlyphsTest::supportsStandOnHatchedGround()
{
    QFETCH(GlyphIndex, index);
    const QImage support = schemeGlyph(index);
    const int base = widestRow(support);
    const auto [left, right] = inkExtent(support, base);
    // A solid base line, centred under the hinge.
    QCOMPARE(left + right, 2 * Axis);
    for (int x = left; x <= right; ++x)
        QVERIFY(inked(support, x, base));
    // Hatching beneath it: short strokes slanting the same way, each pixel of a stroke one column
    // left of the one above it; nothing further down.
    const int last = lastInkedRow(support);
    QVERIFY2(last - base >= 2 && last - base <= 5, qPrintable(QString("%1..%2").arg(base).arg(last)));
    int strokes = 0;
    for (int x = 0; x < 32; ++x)
        if (inked(support, x, base + 1)) {
            ++strokes;
            for (int y = base + 2; y <= last; ++y)
                QVERIFY2(inked(support, x - (y - base - 1), y), qPrintable(QString("stroke from column %1").arg(x)));
        }
    QVERIFY(strokes >= 3);
    // The base stands clear of the reaction arrow hung below the support (its glyph starts 31 rows
    // lower).
    QVERIFY(last < 31);
}

void GlyphsTest::pinnedSupportIsATriangleAndMovableOneAStrut()
{
    const QImage pinned = schemeGlyph(GlyphIndex::OPLEFT), movable = schemeGlyph(GlyphIndex::OPRIGHT);
    constexpr int BelowHinge = 10; // the first row under the 7-pixel ring round row 6
    // The pinned body widens row by row down to its base; the movable one keeps a narrow width.
    const int pinnedBase = widestRow(pinned);
    QVERIFY(inkWidth(pinned, pinnedBase - 1) >= 3 * inkWidth(pinned, BelowHinge));
    for (int y = BelowHinge + 1; y < pinnedBase; ++y)
        QVERIFY2(inkWidth(pinned, y) >= inkWidth(pinned, y - 1), qPrintable(QString::number(y)));
    const int movableBase = widestRow(movable);
    QVERIFY(movableBase - BelowHinge >= 5);
    for (int y = BelowHinge; y < movableBase; ++y)
        QVERIFY2(inkWidth(movable, y) == inkWidth(movable, BelowHinge) && inkWidth(movable, y) <= 5,
                 qPrintable(QString::number(y)));
    // The movable support's ground is the shorter one.
    QVERIFY(inkWidth(movable, movableBase) < inkWidth(pinned, pinnedBase));
}

void GlyphsTest::momentsAreMirrorImages()
{
    const QImage ccw = schemeGlyph(GlyphIndex::M_CCW), cw = schemeGlyph(GlyphIndex::M_CW);
    QCOMPARE(columnMirrorMismatches(ccw, cw), 0);
    // Neither is symmetric itself: the head is on one side.
    QVERIFY(columnMirrorMismatches(ccw, ccw) > 10);
}

// Going round the circle the way the moment turns, the arc ends in its head (the fullest part) just
// before the gap and resumes with its thin tail after it.
void GlyphsTest::momentHeadsPointTheWayOfTurning()
{
    for (const auto& [index, counterClockwise] :
         {std::pair{GlyphIndex::M_CCW, true}, std::pair{GlyphIndex::M_CW, false}}) {
        const std::array<int, 36> sectors = inkBySector(schemeGlyph(index));
        auto at = [&](int s) { return sectors[static_cast<std::size_t>((s + 36) % 36)]; };
        // The gap: the one run of empty sectors, from gapStart to gapEnd counter-clockwise.
        int gapStart = -1, gaps = 0;
        for (int s = 0; s < 36; ++s)
            if (at(s) == 0 && at(s - 1) != 0) {
                gapStart = s;
                ++gaps;
            }
        QCOMPARE(gaps, 1);
        int gapEnd = gapStart;
        while (at(gapEnd + 1) == 0)
            ++gapEnd;
        const int head = static_cast<int>(std::max_element(sectors.begin(), sectors.end()) - sectors.begin());
        const int leadsIntoGap = (gapStart - head + 36) % 36; // sectors from the head on to the gap
        const int followsGap = (head - gapEnd + 36) % 36;     // sectors from the gap on to the head
        const QByteArray where = qPrintable(
            glyphName(index) + QString(": head in sector %1, gap %2..%3").arg(head).arg(gapStart).arg(gapEnd % 36));
        QVERIFY2(counterClockwise ? leadsIntoGap <= 6 : followsGap <= 6, where.constData());
    }
}

QTEST_MAIN(GlyphsTest)
#include "GlyphsTest.moc"
