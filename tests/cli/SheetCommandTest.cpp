// ferun-cli sheet: the calculation sheet as a PDF file, read back as text with pdftotext.

#include "CliRun.h"

#include <QDate>
#include <QRegularExpression>

namespace {

using SheetCommand = CliCommand;

// The beam of the report tests: I-beam No 27 passes the selection.
const QByteArray Beam = "6000\r\n3\r\n1,20,1500\r\n2,12,3000\r\n3,-8,4500\r\n2\r\n1,15,2000\r\n2,-10,5000\r\n3\r\n"
                        "1,5,0,6000\r\n2,8,2000,4000\r\n3,-3,4000,6000\r\n";

// The text of one page (0: all of them), laid out as on the page so a table row stays one line.
QString pdfText(const QString& pdf, int page = 0)
{
    // -layout keeps the page's columns, so a table row stays on one line; "-" sends the text to
    // stdout.
    QStringList args{"-layout", "-enc", "UTF-8"};
    // A positive page number limits the output to that page, used as both first and last page.
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    QProcess process;
    process.start("pdftotext", args << pdf << "-");
    // The sheet tests depend on the external pdftotext program being installed.
    EXPECT_TRUE(process.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext ends each page with a form feed, so the count of form feeds is the page count.
int pageCount(const QString& text) { return static_cast<int>(text.count('\f')); }

bool hasLine(const QString& text, const QString& pattern)
{
    // MultilineOption makes ^ and $ match at each line, so a pattern can pin a whole table row.
    return text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

// Every page ends with its number out of the total, and nothing else is numbered so.
void expectNumberedPages(const QString& pdf)
{
    const int pages = pageCount(pdfText(pdf));
    ASSERT_GE(pages, 1);
    // Each page is extracted on its own so that a page's number is checked against that page only.
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(pdfText(pdf, p).contains(QString("Страница %1 из %2").arg(p).arg(pages))) << "page " << p;
}

TEST_F(SheetCommand, HoldsTheTitleTablesParametersPictureAndReport)
{
    const QString beam = beamFile(Beam);
    const QString pdf = m_dir.filePath("sheet.pdf");
    // The date is read before and after the run, so the check still passes if midnight falls
    // between them.
    const QDate before = QDate::currentDate();
    const CliRun r = run({"sheet", beam, "-o", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Расчет однопролетной шарнирно опертой стальной балки"));
    EXPECT_TRUE(hasLine(text, "Файл данных\\s+beam\\.dat"));
    const QString today = before.toString("dd.MM.yyyy"), after = QDate::currentDate().toString("dd.MM.yyyy");
    EXPECT_TRUE(hasLine(text, "Дата расчета\\s+(" + today + "|" + after + ") \\d\\d:\\d\\d")) << text.toStdString();
    EXPECT_TRUE(text.contains("Пролет балки L = 6000 мм"));
    // The rows as typed, in their tables' order.
    const int forces = text.indexOf("Сосредоточенные силы"), moments = text.indexOf("Сосредоточенные моменты"),
              loads = text.indexOf("Распределенные нагрузки");
    EXPECT_TRUE(forces >= 0 && forces < moments && moments < loads);
    // The negative force and moment and the load from 2000 to 4000 must appear as they were typed.
    EXPECT_TRUE(hasLine(text, "^\\s*3\\s+-8\\s+4500\\s*$"));
    EXPECT_TRUE(hasLine(text, "^\\s*2\\s+-10\\s+5000\\s*$"));
    EXPECT_TRUE(hasLine(text, "^\\s*2\\s+8\\s+2000\\s+4000\\s*$"));
    // With no options the sheet shows the defaults: a limit of 1/250, Ry of 230 MPa and a load
    // factor of 1.2.
    EXPECT_TRUE(hasLine(text, "Максимальный прогиб:\\s+1/250\\s+пролета"));
    EXPECT_TRUE(hasLine(text, "Расчетное сопротивление стали Ry\\s+230\\s+МПа"));
    EXPECT_TRUE(hasLine(text, "Коэффициент надежности по нагрузке\\s+1\\.2"));
    EXPECT_TRUE(text.contains("Расчетная схема и эпюры"));
    // The report as text, not as a picture of it.
    EXPECT_TRUE(text.contains("Подобрано сечение балки из полного сортамента - 27"));
    EXPECT_TRUE(text.contains("Прогиб балки составляет 23.08 мм или 1/260 пролета."));
    // The report is printed as text; the picture above is checked only by its heading.
    expectNumberedPages(pdf);
}

TEST_F(SheetCommand, TakesTheOptionsOfTheReport)
{
    const QString beam = beamFile(Beam);
    const QString pdf = m_dir.filePath("welded.pdf");
    const CliRun r = run({"sheet", beam, "--welded", "200", "10", "380", "6", "--decimals", "3", "--ry", "240",
                          "--gamma-c", "0,9", "-o", pdf},
                         "ru_RU.UTF-8");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Расчет номер 1 однопролетной статически определимой балки...Сварной двутавр"));
    EXPECT_TRUE(text.contains("Jx=17956,93 см4"));
    EXPECT_TRUE(hasLine(text, "Расчетное сопротивление стали Ry\\s+240\\s+МПа"));
    // The \b keeps 0,9 or 3 from matching the start of a longer number.
    EXPECT_TRUE(hasLine(text, "Коэффициент условия работы\\s+0,9\\b"));
    EXPECT_TRUE(hasLine(text, "Количество цифр после запятой\\s+3\\b"));
}

// Who and what, the section with its catalogue and checks, and the conclusion a checker signs.
TEST_F(SheetCommand, TitleBlockChecksAndConclusion)
{
    // A zero row left behind by Enter in each table, and no moments at all.
    const QByteArray beam = "6000\r\n4\r\n1,20,1500\r\n2,0,0\r\n3,12,3000\r\n4,-8,4500\r\n1\r\n1,0,0\r\n"
                            "2\r\n1,5,0,6000\r\n2,0,0,0\r\n";
    const QString pdf = m_dir.filePath("titled.pdf");
    const CliRun r = run({"sheet", beamFile(beam), "-o", pdf, "--object", "Склад №2", "--element", "Б-1", "--author",
                          "Иванов И.И.", "--checker", "Петров П.П."});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // simplified collapses every run of whitespace, so phrases split across lines or columns still
    // match.
    const QString first = pdfText(pdf, 1), text = pdfText(pdf), flat = text.simplified();
    for (const char* row : {"Объект\\s+Склад №2", "Элемент\\s+Б-1", "Разработал\\s+Иванов И\\.И\\.",
                            "Проверил\\s+Петров П\\.П\\.", "Вывод\\s+Принят профиль \\S+ из сортамента «Двутавры ГОСТ 8239-89»\\."})
        EXPECT_TRUE(hasLine(first, row)) << row << "\n" << first.toStdString();
    // The page footer carries the element, the data file and the page number.
    EXPECT_TRUE(hasLine(first, "Б-1\\s+beam\\.dat\\s+Страница 1 из \\d"));
    // The zero rows are left out and counted.
    EXPECT_FALSE(hasLine(text, "^\\s*2\\s+0\\s+0\\s*$"));
    // Each of the three tables has one zero row, so the note appears three times.
    EXPECT_EQ(text.count("Строк с нулевым значением (не учитываются): 1 — не показаны."), 3);
    // The moment table holds only a zero row, so it reports no loads as well as the count.
    EXPECT_TRUE(flat.contains("Сосредоточенные моменты Нагрузок нет. Строк с нулевым значением (не учитываются): 1"));
    // Each check with its formula, admissible value and verdict.
    EXPECT_TRUE(flat.contains("Профиль ")) << "the section is named";
    // The admissible values follow from Ry·γc = 230·0.95 = 218.50, 0.58·218.5 = 126.73 and L/250 =
    // 6000/250 = 24.00 mm.
    for (const char* check : {"1. Прочность по нормальным напряжениям: σ = M / Wx = ", "< Ry·γc = 230·0.95 = 218.50 МПа — выполняется (",
                              "2. Прочность по касательным напряжениям: τ = Q·Sx / (Jx·t) = ",
                              "< 0.58·Ry·γc = 0.58·230·0.95 = 126.73 МПа — выполняется (",
                              "3. Прогиб (оценка по напряжению): f = σ·L² / (5·E·h·γf) = ", "< L/250 = 24.00 мм — выполняется",
                              "4. Прогиб точный:", "Вывод: Принят профиль"})
        EXPECT_TRUE(flat.contains(check)) << check;
    // The exact deflection is off unless asked for.
    EXPECT_TRUE(hasLine(text, "Прогиб по точному расчету \\(упругая линия\\)\\s+нет"));
    // Each heading prints once, on the page it opens, never also at the foot of the page before.
    for (const char* heading : {"2. Расчетная схема и эпюры", "3. Подбор и проверка сечения", "Приложение. Отчет о расчете"})
        EXPECT_EQ(text.count(heading), 1) << heading;
}

TEST_F(SheetCommand, AFailingCheckSaysSoOnTheFirstPage)
{
    const QString pdf = m_dir.filePath("fails.pdf");
    const CliRun r = run({"sheet", beamFile(Beam), "-o", pdf, "--profile", "24", "--self-weight", "--exact-deflection"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString first = pdfText(pdf, 1).simplified();
    // With profile 24 the normal stress check fails, and the first page's conclusion names that
    // check.
    EXPECT_TRUE(first.contains("Вывод Профиль 24 НЕ ПРОХОДИТ: не выполняются проверки — прочность по нормальным напряжениям"))
        << first.toStdString();
    const QString flat = pdfText(pdf).simplified();
    // Self weight is q = 27.30 kg/m for profile 24, times 1.05 and 9.80665·10⁻³ to give kN/m.
    EXPECT_TRUE(flat.contains("Собственный вес: g = 1.05·9.80665·10⁻³·q = 1.05·9.80665·10⁻³·27.30 = "));
    EXPECT_TRUE(flat.contains("МПа — не выполняется ("));
    // With --exact-deflection the stress-based estimate is printed as reference only.
    EXPECT_TRUE(flat.contains("справочно, решает точный прогиб"));
    EXPECT_TRUE(hasLine(pdfText(pdf), "Собственный вес балки\\s+да"));
}

// A table longer than a page flows on to the next ones, every row kept and every page numbered.
TEST_F(SheetCommand, FlowsALongTableOverSeveralPages)
{
    QByteArray bytes = "6000\r\n150\r\n";
    // Forces i = 1…150 at 39·i mm with values i % 7 + 1; the last is at 5850, inside the span.
    // Force 75 has value 6 at 2925, and force 150 has value 4.
    for (int i = 1; i <= 150; ++i)
        bytes +=
            QByteArray::number(i) + "," + QByteArray::number(i % 7 + 1) + "," + QByteArray::number(i * 39) + "\r\n";
    // Empty moment and load tables after the 150 forces.
    bytes += "0\r\n0\r\n";
    const QString pdf = m_dir.filePath("long.pdf");
    const CliRun r = run({"sheet", beamFile(bytes), "-o", pdf});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_GE(pageCount(text), 3);
    // The picture's diagram label still appears when the force table spans several pages.
    EXPECT_TRUE(text.contains("Эп.M")) << "the picture is drawn for the page";
    for (const char* row : {"^\\s*1\\s+2\\s+39\\s*$", "^\\s*75\\s+6\\s+2925\\s*$", "^\\s*150\\s+4\\s+5850\\s*$"})
        EXPECT_TRUE(hasLine(text, row)) << row;
    expectNumberedPages(pdf);
}

TEST_F(SheetCommand, WritesNothingWhenNoSheetCanBeMade)
{
    const QString beam = beamFile(Beam);
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QString message;
    };
    const QString pdf = m_dir.filePath("none.pdf");
    const Case cases[] = {
        {"no output named", {"sheet", beam}, 2, "usage:"},
        {"nothing passes",
         {"sheet", beamFile("6000\r\n1\r\n1,100000,3000\r\n0\r\n0\r\n", "heavy.dat"), "-o", pdf},
         1,
         "Ни один профиль не проходит"},
        {"render option", {"sheet", beam, "-o", pdf, "--width", "800"}, 2, "unexpected argument '--width'"},
        {"folder missing", {"sheet", beam, "-o", m_dir.filePath("no/such/folder/out.pdf")}, 2, "out.pdf"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << r.err.toStdString();
        // No failing case may leave a PDF, even a partial one.
        EXPECT_FALSE(QFile::exists(pdf)) << c.name;
    }
}

} // namespace
