// Bad input through the main window: malformed beam files opened with the Open command, malformed
// cells typed into the tables. The window must come out of each exactly as it went in, apart from
// the message that names the fault. Runs headless; the decimal separator is a comma.

#include "Cp1251.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "ShownMainWindow.h"

#include "../files/MalformedBeamFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// Everything of the window a rejected file or a rejected row must leave as it was.
struct WindowState {
    std::unique_ptr<BeamModel> model;
    QList<QStringList> grids; // every row of each table, hidden ones too
    QList<int> rowCounts;
    QList<int> counts;
    QList<bool> enabled;
    QStringList captions;
    QStringList parameters;
    QString title;
    QString console;
};

WindowState stateOf(TMainForm& w)
{
    WindowState s;
    s.model = std::make_unique<BeamModel>(w.model());
    for (LoadGrid* grid : {w.sgFData, w.sgMData, w.sgQData}) {
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << grid->cell(c, r + 1);
        s.grids << texts;
        s.rowCounts << grid->gridRowCount();
        s.enabled << grid->isEnabled();
    }
    for (UpDown* count : {w.updnFCount, w.updnMCount, w.updnQCount})
        s.counts << count->position();
    for (QLabel* caption : {w.labelF, w.LabelM, w.LabelQ})
        s.captions << caption->text();
    for (int i = 0; i < w.lvParameter->topLevelItemCount(); ++i)
        s.parameters << w.lvParameter->topLevelItem(i)->text(1);
    s.title = w.windowTitle();
    s.console = w.Con->toPlainText();
    return s;
}

// Every file under `folder` with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

} // namespace

class BadInputWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> w;
    std::unique_ptr<QTemporaryDir> dir;

    QString lastConsoleMessage() const { return w->Con->toPlainText().split('\n').last().section("] - ", 1); }

    // A beam that was typed, read and analysed, so that every part of the state has something to lose.
    void analysedBeam()
    {
        w->updnFCount->setPosition(2);
        w->sgFData->setCell(1, 1, "10");
        w->sgFData->setCell(2, 1, "3000");
        w->sgFData->setCell(1, 2, "2,5");
        w->sgFData->setCell(2, 2, "4500");
        w->updnMCount->setPosition(0);
        w->sgQData->setCell(1, 1, "1,5");
        w->sgQData->setCell(3, 1, "6000");
        w->btFDataSet->click();
        w->btQDataSet->click();
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
        QCOMPARE(w->model().FCount, 2);
    }

    // Runs the Open command on `path`; returns the text of the message box it shows.
    QString openFile(const QString& path)
    {
        return runFileCommand([this] { w->OpenData->trigger(); }, path).messages;
    }

    void expectUnchanged(const WindowState& before)
    {
        const WindowState after = stateOf(*w);
        QVERIFY2(*after.model == *before.model, "the beam model changed");
        QCOMPARE(after.grids, before.grids);
        QCOMPARE(after.rowCounts, before.rowCounts);
        QCOMPARE(after.counts, before.counts);
        QCOMPARE(after.enabled, before.enabled);
        QCOMPARE(after.captions, before.captions);
        QCOMPARE(after.parameters, before.parameters);
        QCOMPARE(after.title, before.title);
        QCOMPARE(after.console, before.console);
    }

    // Types `text` into a cell with the keys and presses Enter.
    void typeAndEnter(LoadGrid* grid, int row, int column, const QString& text)
    {
        grid->setFocus();
        grid->moveTo(row, column);
        QTest::keyClick(grid, Qt::Key_X); // any letter opens the editor
        QVERIFY(grid->isEditing());
        // Characters of other scripts have no key to click: they go in as the editor's text.
        QWidget* editor = QApplication::focusWidget();
        auto* line = qobject_cast<QLineEdit*>(editor);
        QVERIFY(line);
        line->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid->isEditing());
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        w = shownMainWindow();
        QVERIFY(w);
        analysedBeam();
    }
    void cleanup() { w.reset(); }

    void aMalformedFileIsRejectedAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        for (const malformed::MalformedBeamFile& c : malformed::malformedBeamFiles())
            QTest::newRow(c.name) << QByteArray::fromStdString(c.bytes) << c.line << QString::fromStdString(c.reason);
    }
    void aMalformedFileIsRejectedAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, reason);
        const QString path = dir->filePath("bad.dat");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const QMap<QString, QByteArray> filesBefore = filesIn(dir->path());
        const WindowState before = stateOf(*w);

        const QString message = openFile(path);
        QCOMPARE(message, QString("Файл данных %1 не прочитан: строка %2: %3.\nИсходные данные не изменены.")
                              .arg(path)
                              .arg(line)
                              .arg(reason));
        expectUnchanged(before);
        QCOMPARE(filesIn(dir->path()), filesBefore);
    }

    void aBadCellIsReportedAndTheTextKept_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        const QStringList texts{"nan", "-inf", "1e309", "0x1p3", "١٢٣", "１２３", "сто",
                                "1е3", "αβγ",  "−5",    "+",     "-",   "1,5,5",  "1 000"};
        const char* tables[] = {"force", "moment", "load"};
        for (int t = 0; t < 3; ++t)
            for (const QString& text : texts)
                QTest::addRow("%s value %s", tables[t], qPrintable(text)) << t << 1 << text;
        for (const QString& text : QStringList{",", "1,5", "1e3", "99999999999"}) {
            QTest::addRow("force position %s", qPrintable(text)) << 0 << 2 << text;
            QTest::addRow("load end %s", qPrintable(text)) << 2 << 3 << text;
        }
    }
    void aBadCellIsReportedAndTheTextKept()
    {
        QFETCH(int, table);
        QFETCH(int, column);
        QFETCH(QString, text);
        LoadGrid* grids[] = {w->sgFData, w->sgMData, w->sgQData};
        UpDown* counts[] = {w->updnFCount, w->updnMCount, w->updnQCount};
        LoadGrid* grid = grids[table];
        // Row 1 of the table holds a sound load; the bad text goes into row 2.
        counts[table]->setPosition(2);
        grid->setCell(1, 1, "4");
        grid->setCell(2, 1, "100");
        if (grid->columnCount() > 3)
            grid->setCell(3, 1, "200");
        for (int c = 1; c < grid->columnCount(); ++c)
            grid->setCell(c, 2, c == 1 ? "7" : "300");
        w->sgDataSet(grid);
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
        const auto model = std::make_unique<BeamModel>(w->model());

        typeAndEnter(grid, 2, column, text);

        QCOMPARE(lastConsoleMessage(), QString("Ошибка ввода: в строке 2 - не целое или очень большое число!"));
        QCOMPARE(grid->cell(column, 2), text);
        QCOMPARE(w->model().FCount, model->FCount);
        QCOMPARE(w->model().MCount, model->MCount);
        QCOMPARE(w->model().QCount, model->QCount);
        QVERIFY2(w->model().FData == model->FData && w->model().MData == model->MData &&
                     w->model().QData == model->QData,
                 "a load list changed");
        QVERIFY2(!w->model().Results.CalcDone, "no analysis of a rejected table");
    }

    // The same cells arriving in a beam file: the file is read, the cell shows its text, the
    // table reading rejects the row and the load list stays.
    void aBadCellInsideAFileIsReportedAndTheTextKept()
    {
        const QString path = dir->filePath("cells.dat");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(
                malformed::crlf({"6000", "2", "1,10,3000", "2,nan,100", "1", "1,1e309,0", "1", "1,2,0,0x1p3"})));
        }
        const auto model = std::make_unique<BeamModel>(w->model());
        QVERIFY(openFile(path).isEmpty());
        const QStringList lines = w->Con->toPlainText().split('\n');
        QVERIFY(lines.size() >= 4);
        QVERIFY2(lines[lines.size() - 4].endsWith("Файл данных " + path + " успешно прочитан"),
                 qPrintable(lines[lines.size() - 4]));
        for (int i = 3; i >= 1; --i)
            QCOMPARE(lines[lines.size() - i].section("] - ", 1),
                     QString("Ошибка ввода: в строке %1 - не целое или очень большое число!").arg(i == 3 ? 2 : 1));
        QCOMPARE(w->sgFData->cell(1, 2), QString("nan"));
        QCOMPARE(w->sgMData->cell(1, 1), QString("1e309"));
        QCOMPARE(w->sgQData->cell(3, 1), QString("0x1p3"));
        QCOMPARE(w->model().FCount, model->FCount);
        QVERIFY(w->model().FData == model->FData);
        QCOMPARE(w->model().QCount, model->QCount);
        QVERIFY(w->model().QData == model->QData);
        QCOMPARE(w->model().Params.Span, 6000);
    }

    // Catalogues that are not catalogue text among a good one: each is named on the console in
    // plain characters (no NULs or control bytes of a binary file), and the good ones are listed.
    void badCataloguesAreNamedOnTheConsoleAndTheGoodOnesListed()
    {
        QVERIFY(QDir(dir->path()).mkdir("Sortament"));
        const std::string numbers = "1 2 3 4 5 6 7 8 9 10 11";
        const std::pair<QString, std::string> files[] = {
            {"a.srt", utf8ToCp1251("Хороший\r\n1\r\nI1\r\n" + numbers + "\r\n").value()},
            {"b.srt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
            {"c.srt", utf16("Cat\r\n1\r\nI1\r\n" + numbers + "\r\n", true, true)},
            {"d.srt", utf8ToCp1251("Плохой\r\n1\r\nI1\r\n1 2 abc 4 5 6 7 8 9 10 11\r\n").value()},
            {"e.srt", "Bin\r\n\x01\x02\x7F\r\n"},
        };
        for (const auto& [name, bytes] : files) {
            QFile file(dir->filePath("Sortament/" + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(bytes));
        }
        const QString consoleBefore = w->Con->toPlainText();
        w->SortamentDir = dir->filePath("Sortament");
        w->LoadAssortments();

        QCOMPARE(w->cmbSortament->count(), 2);
        QCOMPARE(w->cmbSortament->itemText(0), QString("Хороший"));
        QCOMPARE(w->cmbSortament->itemText(1), QString("Плохой"));
        const QString added = w->Con->toPlainText().mid(consoleBefore.size());
        for (const QString name : {"b.srt", "c.srt", "d.srt", "e.srt"})
            QVERIFY2(added.contains("файл " + name) || added.contains("Файл сортамента " + name + " пропущен"),
                     qPrintable(name + " is not named in:\n" + added));
        for (const QChar c : added)
            QVERIFY2(c == '\n' || c.category() != QChar::Other_Control,
                     qPrintable(QString("control character U+%1 on the console").arg(c.unicode(), 4, 16, QChar('0'))));
    }
};

int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BadInputWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BadInputWindowTest.moc"
