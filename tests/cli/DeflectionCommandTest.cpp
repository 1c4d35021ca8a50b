// The exact deflection and the own weight on the command line: analyze --jx, report and sheet with
// --exact-deflection / --self-weight, render --deflection.

#include "CliRun.h"

#include <QImage>
#include <QJsonArray>
#include <QStringList>

#include <cmath>

namespace {

using DeflectionCommand = CliCommand;

// 9 m under 10.4 kN/m: the estimate passes profile 33 of ГОСТ 8239-89 with 1/257; the elastic line
// under the service load 10.4 / 1.2 kN/m gives 5·q·L⁴/(384·E·Jx) = 36.53 mm = 1/246 for its Jx of 9840 cm⁴.
const QByteArray NineMetres = "9000\r\n1\r\n1,0,0\r\n1\r\n1,0,0\r\n1\r\n1,10.4,0,9000\r\n";

// Mid-span deflection 5·q·L⁴/(384·E·Jx) in mm: q in kN/m equals N/mm, E = 206000 MPa, and Jx in
// cm⁴ times 1e4 gives mm⁴. For q = 10.4/1.2, L = 9000 and Jx = 9840 it is 36.53 mm.
double uniformDeflection(double q, double span, double jx)
{
    return 5 * q * std::pow(span, 4) / (384 * 206000.0 * jx * 1e4);
}

// Splits stdout at each newline so that whole lines can be matched; a final newline leaves an
// empty last element.
QStringList lines(const CliRun& r) { return QString::fromUtf8(r.out).split('\n'); }

TEST_F(DeflectionCommand, AnalyzeAddsTheElasticLineForAGivenJx)
{
    const QString beam = beamFile(NineMetres);
    const CliRun plain = run({"analyze", beam});
    ASSERT_EQ(plain.exitCode, 0);
    // Without --jx the JSON has no deflection key.
    EXPECT_FALSE(plain.json().contains("deflection"));

    // No --gamma-f means the default factor 1.2; the second pass gives 1.1 explicitly.
    for (const auto& [gammaF, factor] : {std::pair{QString(), 1.2}, std::pair{QString("1.1"), 1.1}}) {
        QStringList args{"analyze", beam, "--jx", "9840"};
        if (!gammaF.isEmpty())
            args << "--gamma-f" << gammaF;
        const CliRun r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QJsonObject withLine = r.json();
        // take removes the deflection block, so what remains must equal the plain output key for
        // key.
        const QJsonObject d = withLine.take("deflection").toObject();
        EXPECT_EQ(withLine, plain.json()) << "everything else stays as it was";
        // The elastic line uses the service load, the design load divided by gamma-f.
        const double f = uniformDeflection(10.4 / factor, 9000, 9840);
        EXPECT_NEAR(d["max_mm"].toDouble(), f, 1e-9);
        EXPECT_NEAR(d["x_mm"].toDouble(), 4500, 1e-6);
        // 9000/36.53 = 246.4 gives 246; with 1.1 the deflection is 36.53·1.2/1.1 = 39.85, and
        // 9000/39.85 = 225.8 shows as 226, so the ratio is rounded, not truncated.
        EXPECT_EQ(d["ratio"].toInt(), factor == 1.2 ? 246 : 226);
        const QJsonArray points = d["points"].toArray();
        // The elastic line is sampled at the same x as the moment points.
        ASSERT_EQ(points.size(), plain.json()["m_points"].toArray().size());
        for (const QJsonValue& p : points) {
            const double x = p.toArray()[0].toDouble(), L = 9000;
            // Elastic line of a simply supported beam under uniform load: q·x·(L³ − 2L·x² +
            // x³)/(24·E·Jx), which at x = L/2 gives the 5/384 form.
            const double expected =
                10.4 / factor * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * 206000.0 * 9840e4);
            EXPECT_NEAR(p.toArray()[1].toDouble(), expected, 1e-9) << x;
        }
    }
    // A zero Jx is a bad option (exit 2), and report does not accept --jx at all.
    EXPECT_EQ(run({"analyze", beam, "--jx", "0"}).exitCode, 2);
    EXPECT_EQ(run({"report", beam, "--jx", "9840"}).exitCode, 2) << "the report takes its section from a catalogue";
}

TEST_F(DeflectionCommand, ReportWarnsAndTheOptionsChangeTheSection)
{
    const QString beam = beamFile(NineMetres);
    const CliRun plain = run({"report", beam});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(lines(plain).contains("Подобрано сечение балки из полного сортамента - 33"));
    // The stress-based estimate, 35.02 mm = 1/257, passes the 1/250 limit, while the exact 36.53
    // mm = 1/246 does not; the default report keeps profile 33 and only warns on stderr.
    EXPECT_TRUE(lines(plain).contains("Прогиб балки составляет 35.02 мм или 1/257 пролета."));
    EXPECT_TRUE(plain.err.contains("прогиб по точному расчету 36.53 мм = 1/246 пролета больше допустимого 1/250"))
        << plain.err.toStdString();

    // When the exact deflection decides, 33 fails and 36 is chosen, so no warning is printed.
    const CliRun exact = run({"report", beam, "--exact-deflection"});
    ASSERT_EQ(exact.exitCode, 0) << exact.err.toStdString();
    EXPECT_TRUE(lines(exact).contains("Подобрано сечение балки из полного сортамента - 36"));
    EXPECT_TRUE(lines(exact).contains("Прогиб балки составляет 26.86 мм или 1/335 пролета."));
    EXPECT_FALSE(exact.err.contains("Внимание"));

    // Adding the beam's own weight also pushes the selection to 36; 48.60 kg/m is the mass per
    // metre shown for it.
    const CliRun weight = run({"report", beam, "--self-weight"});
    ASSERT_EQ(weight.exitCode, 0) << weight.err.toStdString();
    EXPECT_TRUE(lines(weight).contains("Подобрано сечение балки из полного сортамента - 36"));
    const QString weightLine = lines(weight).filter("Собственный вес балки").value(0);
    EXPECT_TRUE(weightLine.contains("q=48.60 кг/м")) << weightLine.toStdString();

    // Forcing profile 33 with the exact check gives a failing verdict and still exits with 0.
    const CliRun checked = run({"report", beam, "--profile", "33", "--exact-deflection"});
    ASSERT_EQ(checked.exitCode, 0) << "a failing check is still a report";
    EXPECT_TRUE(lines(checked).contains("Профиль 33 НЕ ПРОХОДИТ..."));
    EXPECT_TRUE(lines(checked).contains("Прогиб балки составляет 36.53 мм или 1/246 пролета."));
}

TEST_F(DeflectionCommand, RenderDrawsTheBandOnlyWhenAsked)
{
    const QString beam = beamFile(NineMetres);
    const QString plain = m_dir.filePath("plain.png"), band = m_dir.filePath("band.png"),
                  given = m_dir.filePath("given.png");
    ASSERT_EQ(run({"render", beam, "-o", plain}).exitCode, 0);
    const CliRun r = run({"render", beam, "-o", band, "--deflection"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(run({"render", beam, "-o", given, "--deflection", "--jx", "9840", "--limit", "250"}).exitCode, 0);

    const QImage without(plain), with(band), withJx(given);
    // The band adds 120 pixels of height, and every row down to 40 pixels above the old bottom
    // must match the plain picture.
    EXPECT_EQ(with.height(), without.height() + 120);
    EXPECT_EQ(with.copy(0, 0, with.width(), without.height() - 40),
              without.copy(0, 0, with.width(), without.height() - 40))
        << "the picture above the band stays as it was";
    // The selected profile is 33 and its Jx is 9840, so giving them explicitly draws an identical
    // image.
    EXPECT_EQ(with, withJx) << "the selected profile 33 and its Jx draw the same line";
    // The elastic line's colour appears in the band only.
    int blue = 0;
    // Counts the exact elastic-line colour only in the rows below the plain picture's height.
    for (int y = without.height(); y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            blue += with.pixel(x, y) == qRgb(0, 64, 192);
    EXPECT_GT(blue, 500);
}

} // namespace
