// Runs ferun-cli as a user would and reads what it prints.

#include "CliRun.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for JSON values.
void PrintTo(const QJsonObject& o, std::ostream* os)
{
    *os << QJsonDocument(o).toJson(QJsonDocument::Compact).constData();
}
// Same compact one-line JSON as the object overload, so a failing EXPECT_EQ on two arrays shows
// their contents.
void PrintTo(const QJsonArray& a, std::ostream* os)
{
    *os << QJsonDocument(a).toJson(QJsonDocument::Compact).constData();
}

namespace {

using AnalyzeCommand = CliCommand;

// Builds the [x, value] pairs that q_points holds, so an expected diagram can be written as a
// brace list: pairs({{0, 5}, {2999, 5}}) gives [[0,5],[2999,5]].
QJsonArray pairs(std::initializer_list<std::pair<int, int>> points)
{
    QJsonArray array;
    for (const auto& [x, q] : points)
        array.append(QJsonArray{x, q});
    return array;
}

// A 10 kN force at mid-span of 6000 mm: each reaction is 10·3000/6000 = 5 kN, the shear changes
// sign at the force, and the moment there is 5 kN·3 m = 15 kN·m.
TEST_F(AnalyzeCommand, PrintsTheWorkedForceExample)
{
    // Each line ends in CR LF. The span comes first. Then each table has a count and that many
    // rows: forces (number,value,x), moments (number,value,x) and distributed loads
    // (number,value,start,end). The moment and load rows here are all zero.
    const CliRun r = run({"analyze", beamFile("6000\r\n1\r\n1,10,3000\r\n1\r\n1,0,0\r\n1\r\n1,0,0,0\r\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.json();
    EXPECT_EQ(j["span"].toInt(), 6000);
    // Halves are exact in double, so the reactions can be compared with EXPECT_EQ.
    EXPECT_EQ(j["RA"].toDouble(), 5.0);
    EXPECT_EQ(j["RB"].toDouble(), 5.0);
    // Only the nonzero force is listed, and the all-zero moment row leaves the moments array
    // empty.
    EXPECT_EQ(j["forces"].toArray(), (QJsonArray{QJsonObject{{"value", 10.0}, {"x", 3000}, {"number", 1}}}));
    EXPECT_TRUE(j["moments"].toArray().isEmpty());
    // The shear is +5 up to x = 2999 and −5 from the force at 3000 on; the last point is 5999, one
    // below the span.
    EXPECT_EQ(j["q_points"].toArray(), pairs({{0, 5}, {2999, 5}, {3000, -5}, {5999, -5}}));
    // Moment points carry a flag, not a value; with no distributed load every point is flagged
    // true, and the segments test counts the false ones.
    EXPECT_EQ(j["m_points"].toArray(),
              (QJsonArray{QJsonArray{0, true}, QJsonArray{3000, true}, QJsonArray{5999, true}}));
    EXPECT_EQ(j["q_max"].toObject(), (QJsonObject{{"x", 0}, {"value", 5.0}}));
    EXPECT_EQ(j["q_min"].toObject(), (QJsonObject{{"x", 3000}, {"value", -5.0}}));
    // M at the force = RA·3000 mm = 5·3 m = 15 kN·m; the smallest moment is 0 at the left support.
    EXPECT_EQ(j["m_max"].toObject(), (QJsonObject{{"x", 3000}, {"value", 15.0}}));
    EXPECT_EQ(j["m_min"].toObject(), (QJsonObject{{"x", 0}, {"value", 0.0}}));
    EXPECT_TRUE(j["calc_done"].toBool());
}

// The file's force 1 is 20 kN at 4000 and force 2 is 10 kN at 2000, and the output puts number 2
// first, so rows are not echoed in file order.
TEST_F(AnalyzeCommand, PrintsDoublesThatReadBackExactlyAndLoadsInModelOrder)
{
    // The documented file: forces of 10 and 20 kN, an untouched moment table, 5 kN/m over the span.
    const CliRun r =
        run({"analyze", beamFile("6000\r\n2\r\n1,20,4000\r\n2,10,2000\r\n1\r\n1,0,0\r\n1\r\n1,5,0,6000\r\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.json();
    // Moments about B: 20·2000 + 10·4000 + 0.0005·5·6000² = 170000, divided by 6000 gives 28.33
    // kN; here 0.0005·q·L² is half of q/1000 kN/mm times L². EXPECT_EQ requires the printed double
    // to read back to these same bits.
    EXPECT_EQ(j["RA"].toDouble(), (2000.0 * 20 + 4000.0 * 10 + 0.0005 * 5 * 6000 * 6000) / 6000);
    // 20·4000 + 10·2000 + 90000 = 190000 over 6000 gives 31.67 kN, and RA + RB = 60 = 20 + 10 +
    // 5·6.
    EXPECT_EQ(j["RB"].toDouble(), (4000.0 * 20 + 2000.0 * 10 + 0.0005 * 5 * 6000.0 * 6000) / 6000);
    const QJsonArray forces = j["forces"].toArray();
    ASSERT_EQ(forces.size(), 2);
    EXPECT_EQ(forces[0].toObject()["number"].toInt(), 2);
    EXPECT_EQ(forces[1].toObject()["number"].toInt(), 1);
    EXPECT_EQ(j["loads"].toArray(),
              (QJsonArray{QJsonObject{{"value", 5.0}, {"start", 0}, {"end", 6000}, {"number", 1}}}));
}

// A uniform 10 kN/m over 6000 mm peaks at q·L²/8 = 10·36/8 = 45 kN·m at mid-span, whatever the
// number of divisions.
TEST_F(AnalyzeCommand, SegmentsSetTheDivisionsOfADistributedLoad)
{
    const QString file = beamFile("6000\r\n0\r\n0\r\n1\r\n1,10,0,6000\r\n");
    // --segments N gives N−1 points inside the load, each flagged false: 10 gives 9 and 50 gives
    // 49.
    for (const auto& [segments, intermediate] : {std::pair{"10", 9}, std::pair{"50", 49}}) {
        const CliRun r = run({"analyze", file, "--segments", segments});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        int count = 0;
        for (const QJsonValue& point : r.json()["m_points"].toArray())
            count += point.toArray()[1].toBool() ? 0 : 1;
        EXPECT_EQ(count, intermediate);
        EXPECT_EQ(r.json()["m_max"].toObject()["x"].toInt(), 3000);
        // The maximum is built from summed divisions, so it is compared within 1e-9, not exactly.
        EXPECT_NEAR(r.json()["m_max"].toObject()["value"].toDouble(), 45.0, 1e-9);
    }
}

TEST_F(AnalyzeCommand, WithoutLoadsNothingIsCalculated)
{
    // A span of 4500, one all-zero force row, and empty moment and load tables.
    const CliRun r = run({"analyze", beamFile("4500\r\n1\r\n1,0,0\r\n0\r\n0\r\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject j = r.json();
    EXPECT_FALSE(j["calc_done"].toBool(true));
    EXPECT_EQ(j["span"].toInt(), 4500);
    EXPECT_EQ(j["RA"].toDouble(-1), 0.0);
    EXPECT_TRUE(j["q_points"].toArray().isEmpty());
    EXPECT_TRUE(j["m_points"].toArray().isEmpty());
    // Even with nothing calculated, m_max is printed as a zero at x 0, not omitted.
    EXPECT_EQ(j["m_max"].toObject(), (QJsonObject{{"x", 0}, {"value", 0.0}}));
}

// A file saved where the separator is a comma reads the same where it is a point, and the other way.
TEST_F(AnalyzeCommand, EitherDecimalSeparatorReadsUnderEitherSystem)
{
    // The first value is quoted so that its comma is not read as a field break; the second uses a
    // point.
    const QString file = beamFile("6000\r\n2\r\n1,\"2,5\",1000\r\n2,1.25,3000\r\n0\r\n0\r\n");
    // ru_RU has a comma as the decimal separator and C has a point; on Windows run sets the
    // registry separator instead.
    for (const char* locale : {"ru_RU.UTF-8", "C"}) {
        const CliRun r = run({"analyze", file}, locale);
        ASSERT_EQ(r.exitCode, 0) << locale << ": " << r.err.toStdString();
        const QJsonArray forces = r.json()["forces"].toArray();
        ASSERT_EQ(forces.size(), 2) << locale;
        EXPECT_EQ(forces[0].toObject()["value"].toDouble(), 2.5) << locale;
        EXPECT_EQ(forces[1].toObject()["value"].toDouble(), 1.25) << locale;
    }
}

TEST_F(AnalyzeCommand, ReportsEveryInvalidTableInOrderAndExitsWithOne)
{
    // Force 1 and the zero moment row are valid. Force 2 lies past the 6000 span, and load 1
    // starts at 3000 after its end at 2000; both must be reported, one line each.
    const CliRun r =
        run({"analyze", beamFile("6000\r\n2\r\n1,5,100\r\n2,5,6001\r\n1\r\n1,0,0\r\n1\r\n1,2,3000,2000\r\n")});
    EXPECT_EQ(r.exitCode, 1);
    // A table error prints no JSON at all.
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "Привязка 6001 сосредоточенной силы номер 2 выходит за допустимую границу балки L=6000 мм\n"
                     "Начальная привязка 3000 мм распределенной силы номер 1 больше конечной привязки 2000 мм!\n");
}

TEST_F(AnalyzeCommand, RejectsUnreadableFilesAndBadOptionsWithTwo)
{
    const QString good = beamFile("6000\r\n0\r\n0\r\n0\r\n");
    // The file promises two forces but holds one row, so reading fails at its fourth line, and the
    // error names the file and line as path:4:.
    const QString truncated = beamFile("6000\r\n2\r\n1,5,100\r\n", "truncated.dat");

    const CliRun malformed = run({"analyze", truncated});
    EXPECT_EQ(malformed.exitCode, 2);
    EXPECT_TRUE(malformed.err.contains(truncated + ":4: ")) << malformed.err.toStdString();
    EXPECT_TRUE(malformed.out.isEmpty());

    const CliRun missing = run({"analyze", m_dir.filePath("absent.dat")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("absent.dat")) << missing.err.toStdString();

    // Far larger than any beam file: refused by its size, before its bytes are read.
    const QString huge = beamFile("6000\r\n0\r\n0\r\n0\r\n", "huge.dat");
    // One byte past 64 MiB, the limit the expected message names.
    ASSERT_TRUE(QFile::resize(huge, 64 * 1024 * 1024 + 1));
    const CliRun tooLarge = run({"analyze", huge});
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_EQ(tooLarge.err, "ferun-cli: " + huge + ": cannot be read: файл больше 64 МиБ\n");

    // No arguments, a misspelt command, no file, segments below 10 and above 50, --segments
    // without a value, and an unknown option.
    const QStringList badOptions[] = {{},
                                      {"analyse", good},
                                      {"analyze"},
                                      {"analyze", good, "--segments", "9"},
                                      {"analyze", good, "--segments", "51"},
                                      {"analyze", good, "--segments"},
                                      {"analyze", good, "--frames", "3"}};
    for (const QStringList& args : badOptions) {
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

// A beam the analysis cannot carry through is neither a bad file nor a bad option.
TEST_F(AnalyzeCommand, ExitsWithThreeWhenTheAnalysisFails)
{
    // Two 1e308 forces at one point are each readable numbers, yet the analysis reports Integer
    // overflow; each of the three commands must then exit with 3.
    const QString beam = beamFile("6000\r\n2\r\n1,1e308,3000\r\n2,1e308,3000\r\n0\r\n0\r\n");
    for (const char* command : {"analyze", "render", "report"}) {
        QStringList args{command, beam};
        // render refuses to run without -o, so it gets a path that must stay unwritten.
        if (QString(command) == "render")
            args << "-o" << m_dir.filePath("never.png");
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 3) << command;
        // Drawing may add Qt's own notes about the environment before it.
        EXPECT_TRUE(r.err.endsWith("ferun-cli: " + beam + ": Integer overflow\n")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << command;
    }
    // A failed analysis leaves no picture behind.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("never.png")));
}

} // namespace
