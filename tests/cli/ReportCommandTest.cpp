// ferun-cli report: the calculation report of a selection, a profile check or a welded section.

#include "CliRun.h"
#include "Cp1251.h"

#include <QStringList>

#include <string>

namespace {

using ReportCommand = CliCommand;

// The example beam: the largest moment is 79.31 kN·m at 2768 mm, so the lightest I-beam of
// ГОСТ 8239-89 that passes is No 27 (Wx 371 cm³, σ = 213.77 MPa < 218.5).
const QByteArray Beam = "6000\r\n3\r\n1,20,1500\r\n2,12,3000\r\n3,-8,4500\r\n2\r\n1,15,2000\r\n2,-10,5000\r\n3\r\n"
                        "1,5,0,6000\r\n2,8,2000,4000\r\n3,-3,4000,6000\r\n";

// Splits stdout at each newline so that lines can be matched whole.
QStringList lines(const CliRun& r) { return QString::fromUtf8(r.out).split('\n'); }

TEST_F(ReportCommand, SelectsChecksAndComputesAsTheWindowDoes)
{
    const QString beam = beamFile(Beam);

    const CliRun selection = run({"report", beam});
    ASSERT_EQ(selection.exitCode, 0) << selection.err.toStdString();
    const QStringList s = lines(selection);
    // The report opens with a rule of 60 asterisks and a blank line, then the title naming the
    // chosen profile.
    EXPECT_EQ(s.value(0), QString(60, '*'));
    EXPECT_EQ(s.value(1), "");
    EXPECT_EQ(s.value(2), "Расчет номер 1 однопролетной статически определимой балки...27");
    EXPECT_TRUE(s.contains("Подобрано сечение балки из полного сортамента - 27"));
    // The admissible stress is 230·0.95 = 218.5 MPa, and (218.5 − 213.77)/218.5 = 2.16 % is
    // printed as an underloading of 2.2 %.
    EXPECT_TRUE(s.contains("\tнормальное:\t213.77 МПа;\tнедонапряжение 2.2 %"));
    EXPECT_TRUE(s.contains("Прогиб балки составляет 23.08 мм или 1/260 пролета."));
    // The report ends with the deflection line followed by one blank line.
    EXPECT_TRUE(selection.out.endsWith("пролета.\n\n"));

    const CliRun check = run({"report", beam, "--profile", "24"});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    // Checking an explicit profile that is too weak still exits with 0 and prints the failure as
    // text.
    EXPECT_TRUE(lines(check).contains("Профиль 24 НЕ ПРОХОДИТ..."));

    // Under the ru_RU locale the welded section's numbers use a comma, and --decimals 3 gives
    // three places for the force values.
    const CliRun welded = run({"report", beam, "--welded", "200", "10", "380", "6", "--decimals", "3"}, "ru_RU.UTF-8");
    ASSERT_EQ(welded.exitCode, 0) << welded.err.toStdString();
    const QStringList w = lines(welded);
    EXPECT_EQ(w.value(2), "Расчет номер 1 однопролетной статически определимой балки...Сварной двутавр");
    EXPECT_TRUE(w.contains("\tJx=17956,93 см4\t\tJy=0,00 см4"));
    EXPECT_TRUE(w.contains("1\t20,000 кН\t1500 мм"));
}

TEST_F(ReportCommand, TakesTheDesignParametersAndACatalogue)
{
    // Catalogues are read as CP1251, so the UTF-8 text is converted before it is written; value()
    // takes the converted bytes.
    const QString beam = beamFile(Beam);
    // Catalogues are CP1251 text.
    const QString catalogue = beamFile(QByteArray::fromStdString(
                                           ferun::utf8ToCp1251("Два профиля\r\n2\r\nЛегкий\r\n"
                                                               "40 31 9000 600 15 340 400 50 3 300 7\r\n"
                                                               "Сокращенный\r\n"
                                                               "60 47 12000 800 15 450 500 60 3 300 8 *\r\n")
                                               .value()),
                                       "two.srt");
    // --reduced picks from the rows marked with a trailing *, so only the second profile can be
    // chosen.
    const CliRun r = run({"report", beam, "--assortment", catalogue, "--reduced", "--deflection", "300", "--ry", "240",
                          "--gamma-c", "0,9", "--gamma-f", "1.1"},
                         "ru_RU.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList l = lines(r);
    EXPECT_TRUE(l.contains("Подобрано сечение балки из сокращенного сортамента - Сокращенный"));
    EXPECT_TRUE(l.contains("\tМаксимальный прогиб составляет 1/300 пролета балки"));
    EXPECT_TRUE(l.contains("\tРасчетное сопротивление стали Ry=240,00 МПа"));
    EXPECT_TRUE(l.contains("\tКоэффициент условия работы 0,90"));
    EXPECT_TRUE(l.contains("\tКоэффициент надежности по нагрузке 1,10"));
}

TEST_F(ReportCommand, SaysWhyNoReportCanBeMade)
{
    const QString beam = beamFile(Beam);
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        std::string message;
    };
    // Exit 1 is for input the calculation rejects, 2 for bad options or unreadable files, and 3
    // for an analysis that overflows.
    const Case cases[] = {
        {"nothing passes",
         {"report", beamFile("6000\r\n1\r\n1,100000,3000\r\n0\r\n0\r\n", "heavy.dat")},
         1,
         "Не могу подобрать подходящий профиль из текущего сортамента!\nНи один профиль не проходит..."},
        {"bad plates", {"report", beam, "--welded", "200", "10", "-380", "6"}, 1, "Неверно введены геометрические"},
        {"fractional plate", {"report", beam, "--welded", "200", "10.5", "380", "6"}, 1, "Неверно введены"},
        // Plates whose section properties overflow: the fault is reported, the program does not abort.
        {"plates too large to compute",
         {"report", beam, "--welded", "2147483647", "2147483647", "2147483647", "2147483647"},
         3,
         "ferun-cli: " + beam.toStdString() + ": Integer overflow"},
        {"no such profile", {"report", beam, "--profile", "24а"}, 1, "нет профиля «24а»"},
        {"no loads", {"report", beamFile("6000\r\n0\r\n0\r\n0\r\n", "empty.dat")}, 1, "не рассчитана"},
        {"deflection below 10", {"report", beam, "--deflection", "9"}, 2, "--deflection"},
        {"factor not positive", {"report", beam, "--gamma-c", "0"}, 2, "--gamma-c"},
        {"Ry not whole", {"report", beam, "--ry", "230.5"}, 2, "--ry"},
        {"profile and welded", {"report", beam, "--profile", "24", "--welded", "1", "1", "1", "1"}, 2, "unexpected"},
        {"missing catalogue", {"report", beam, "--assortment", m_dir.filePath("absent.srt")}, 2, "absent.srt"},
        {"render option", {"report", beam, "--width", "800"}, 2, "unexpected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // No case may print any part of a report to stdout.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromStdString(c.message))) << r.err.toStdString();
    }
}

} // namespace
