// The main window driven as a user drives it: keys in the tables, the count controls, the parameter
// list, beam files. Runs headless; the decimal separator is a comma (set before the application starts).

#include "MainWindow.h"
#include "AnalysisRun.h"
#include "ModalDialogs.h"
#include "ProgibForm.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

// Each test gets a new temporary folder and a new shown window from init. cleanup destroys only
// the window; the folder is replaced at the next init.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> w;
    // Holds the beam files a test writes. Replacing it in init destroys the previous
    // QTemporaryDir, which removes that folder.
    std::unique_ptr<QTemporaryDir> dir;

    QStringList consoleLines() const { return w->Con->toPlainText().split('\n'); }
    QString lastConsoleMessage() const
    {
        const QStringList lines = consoleLines();
        // Console lines look like "[hh:mm:ss] - text". Taking the section after the first "] - "
        // drops the time stamp, so message texts can be compared exactly.
        return lines.last().section("] - ", 1);
    }
    QStringList rowTexts(LoadGrid* grid, int row) const
    {
        QStringList texts;
        for (int c = 0; c < grid->columnCount(); ++c)
            texts << grid->cell(c, row);
        return texts;
    }
    void key(LoadGrid* grid, Qt::Key k)
    {
        // Keys go to the focused widget when there is one, so a key typed while the cell editor is
        // open reaches the editor rather than the grid.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, k);
    }
    // Sets the force count and fills the rows with (value, position) texts.
    void forces(const QList<QStringList>& rows)
    {
        // The count is stepped up or down to rows.size() before any text is set. A row given fewer
        // texts than the table has columns keeps its other cells.
        while (w->updnFCount->position() < rows.size())
            w->updnFCount->stepUp();
        while (w->updnFCount->position() > rows.size())
            w->updnFCount->stepDown();
        for (int r = 1; r <= rows.size(); ++r)
            for (int c = 1; c <= rows[r - 1].size(); ++c)
                w->sgFData->setCell(c, r, rows[r - 1][c - 1]);
    }
    // Answers the one-line input box with `text`.
    void typeParameter(int row, const QString& text)
    {
        // The double-click handler acts on the current item, so the row is made current first. The
        // count answerModalDialogs returns must be 1: the input box is the only dialog.
        w->lvParameter->setCurrentItem(w->lvParameter->topLevelItem(row));
        const int answered =
            answerModalDialogs([this] { w->lvParameterDblClick(); },
                               [&](QWidget* modal) {
                                   auto* box = qobject_cast<QInputDialog*>(modal);
                                   QVERIFY(box);
                                   QCOMPARE(box->windowTitle(), QString("Изменение расчетного параметра"));
                                   // The box's label must be the parameter's name from column 0 of
                                   // the same row.
                                   QCOMPARE(box->labelText(), w->lvParameter->topLevelItem(row)->text(0));
                                   box->setTextValue(text);
                                   box->accept();
                               });
        QCOMPARE(answered, 1);
    }
    // Answers the file dialog with a path, checking its title and filters.
    int chooseFile(const std::function<void()>& action, const QString& title, const QString& path)
    {
        // Checked for each file dialog that comes up: its title, the two name filters in order,
        // and the "dat" default suffix.
        const auto look = [&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), title);
            QCOMPARE(dialog->nameFilters(), QStringList({"Файлы данных (*.dat)", "Все файлы (*)"}));
            QCOMPARE(dialog->defaultSuffix(), QString("dat"));
        };
        // The brace list passes the path, No as the answer to a question box, an empty third
        // member and the look check. The dialog count comes back: it is 2 when a question comes
        // before the file dialog.
        return runFileCommand(action, {path, QMessageBox::No, {}, look}).dialogs;
    }
    // Runs a file command, answering its dialog with `path`; returns the message box it then shows.
    QString fileCommandMessage(const std::function<void()>& command, const QString& path)
    {
        // Returns the text of the message box the command shows after its dialog is answered with
        // `path`.
        return runFileCommand(command, path).messages;
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // Writes raw bytes into the test's temporary folder and returns the full path.
        const QString path = dir->filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    void startsWithEmptyTablesAndTheConsoleLine()
    {
        // "[*]" is the window-modified placeholder, and the window starts unmodified.
        QCOMPARE(w->windowTitle(), QString("Ferun - без имени[*]"));
        QVERIFY(!w->isWindowModified());
        const QStringList lines = consoleLines();
        // The first line is a bracketed hh:mm:ss time followed by the start message; the second
        // line is empty.
        QVERIFY2(QRegularExpression(R"(^\[\d\d:\d\d:\d\d\] - Консоль программы активирована\.\.\.$)")
                     .match(lines.value(0))
                     .hasMatch(),
                 qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), QString());
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [0])"));
        QCOMPARE(w->LabelM->text(), QString("M (изгибающий момент - [0])"));
        QCOMPARE(w->LabelQ->text(), QString("Q (равномерно-распределенная нагрузка - [0])"));
        QCOMPARE(w->sgMData->headerTexts(), QStringList({"№", "Значение, кН", "Привязка, мм"}));
        QCOMPARE(w->sgQData->headerTexts(), QStringList({"№", "Значение, кН", "Прив.нач, мм", "Прив.кон, мм"}));
        // The force and moment tables start disabled, each with one zeroed row. gridRowCount is 2
        // because it counts the header.
        for (LoadGrid* grid : {w->sgFData, w->sgMData}) {
            QVERIFY(!grid->isEnabled());
            QCOMPARE(grid->gridRowCount(), 2);
            QCOMPARE(rowTexts(grid, 1), QStringList({"1", "0", "0"}));
        }
        QCOMPARE(rowTexts(w->sgQData, 1), QStringList({"1", "0", "0", "0"}));
        QCOMPARE(w->updnQCount->maximum(), 5000);
        QCOMPARE(w->labelMApprox->text(), QString("15"));
        // The distributed-load page is current at start, and parameter rows 3 and 4 show comma
        // decimals.
        QCOMPARE(w->PageControl->currentWidget(), w->tshQ);
        QCOMPARE(w->lvParameter->topLevelItem(3)->text(1), QString("0,95"));
        QCOMPARE(w->lvParameter->topLevelItem(4)->text(1), QString("1,2"));
        // The help document carries the executable's base name with ".html".
        QVERIFY(w->helpDocumentPath().endsWith(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                               ".html"));
    }

    void countChangesShowFreshRowsAndKeepHiddenTexts()
    {
        // Raising the count from 0 to 1 enables the table.
        w->updnFCount->stepUp();
        QVERIFY(w->sgFData->isEnabled());
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [1])"));
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "0", "0"}));

        w->updnFCount->stepUp();
        w->updnFCount->stepUp();
        // Row 3 gets "77", then the count drops to 2 (grid rows 3, header included) and rises to 3
        // again. The row shown again is zeroed.
        w->sgFData->setCell(1, 3, "77");
        w->updnFCount->stepDown();
        QCOMPARE(w->sgFData->gridRowCount(), 3);
        w->updnFCount->stepUp();
        QCOMPARE(rowTexts(w->sgFData, 3), QStringList({"3", "0", "0"}));

        // Lowered to 0 the table is disabled but keeps its rows, which "set" still reads.
        w->sgFData->setCell(1, 1, "10");
        for (int i = 0; i < 3; ++i)
            w->updnFCount->stepDown();
        QVERIFY(!w->sgFData->isEnabled());
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [0])"));
        w->btFDataSet->click();
        // set reads the one kept row even though the count control shows 0.
        QCOMPARE(w->model().FCount, 1);
        QCOMPARE(w->model().FData[1].Value, 10.0);

        w->updnFCount->stepDown(); // below 0: nothing
        QCOMPARE(w->updnFCount->position(), 0);
    }

    void clearZeroesEveryRowAndEmptiesTheList()
    {
        // Four rows are applied, then cleared. Every value and position becomes 0 while the count
        // stays 4, and the model list is emptied.
        forces({{"5", "100"}, {"6", "200"}, {"7", "300"}, {"8", "400"}});
        w->btFDataSet->click();
        QCOMPARE(w->model().FCount, 4);
        w->btFDataClear->click();
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(rowTexts(w->sgFData, r), QStringList({QString::number(r), "0", "0"}));
        QCOMPARE(w->updnFCount->position(), 4);
        QCOMPARE(w->model().FCount, 0);
    }

    void typingValuesWithTheKeysCalculatesTheBeam()
    {
        w->updnFCount->stepUp();
        w->PageControl->setCurrentWidget(w->tshF);
        w->sgFData->setFocus();
        w->sgFData->moveTo(1, 1);
        // The first key opens the editor with "1". The rest is typed into the editor, which now
        // has the focus.
        QTest::keyClicks(w->sgFData, "1");
        QTest::keyClicks(QApplication::focusWidget(), "0");
        // Right commits the edit and moves to column 2 of the same row.
        key(w->sgFData, Qt::Key_Right);
        QCOMPARE(w->sgFData->currentGridColumn(), 2);
        QTest::keyClicks(w->sgFData, "3");
        QTest::keyClicks(QApplication::focusWidget(), "000");
        key(w->sgFData, Qt::Key_Return);
        // Enter on the last row appends a row; the queued Right lands in its first data column.
        QTRY_COMPARE(w->sgFData->currentGridRow(), 2);
        QCOMPARE(w->sgFData->currentGridColumn(), 1);
        QCOMPARE(w->updnFCount->position(), 2);
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [2])"));
        QCOMPARE(rowTexts(w->sgFData, 2), QStringList({"2", "0", "0"}));
        // Only the first row is in the model, and it is calculated at once. A force of 10 at 3000
        // on the default 6000 span gives RA 5 and MMax 15.
        QCOMPARE(w->model().FCount, 1);
        QVERIFY(w->model().Results.CalcDone);
        QCOMPARE(w->model().Results.RA, 5.0);
        QCOMPARE(w->model().Results.MMax.Value, 15.0);
    }

    void rightAndLeftWrapBetweenRows()
    {
        // Two distributed-load rows; column 3 is the last data column.
        w->updnQCount->stepUp();
        w->updnQCount->stepUp();
        w->sgQData->setFocus();
        w->sgQData->moveTo(2, 3);
        // Right from the last column goes to column 1 of the next row, and Left from column 1 goes
        // back to column 3 of the row before.
        key(w->sgQData, Qt::Key_Right);
        QCOMPARE(w->sgQData->currentGridRow(), 2);
        QCOMPARE(w->sgQData->currentGridColumn(), 1);
        key(w->sgQData, Qt::Key_Left);
        QCOMPARE(w->sgQData->currentGridRow(), 1);
        QCOMPARE(w->sgQData->currentGridColumn(), 3);
        key(w->sgQData, Qt::Key_Right);
        QCOMPARE(w->sgQData->currentGridRow(), 2);
        QCOMPARE(w->sgQData->currentGridColumn(), 1);
        w->sgQData->moveTo(1, 1);
        // From row 1, column 1, Left stays on row 1 and lands in column 3.
        key(w->sgQData, Qt::Key_Left);
        QCOMPARE(w->sgQData->currentGridRow(), 1);
        QCOMPARE(w->sgQData->currentGridColumn(), 3);

        // Enter on the last row in the last column appends a row and lands in its first column.
        w->sgQData->moveTo(2, 3);
        key(w->sgQData, Qt::Key_Return);
        QTRY_COMPARE(w->sgQData->currentGridRow(), 3);
        QCOMPARE(w->sgQData->currentGridColumn(), 1);
        QCOMPARE(w->updnQCount->position(), 3);
        QCOMPARE(w->LabelQ->text(), QString("Q (равномерно-распределенная нагрузка - [3])"));
    }

    // Opens the cell editor on (row, column) and types `text` into it, leaving it open.
    void typeWithoutLeaving(LoadGrid* grid, int row, int column, const QString& text)
    {
        // Focus comes first so that the first key click opens the cell editor. The rest goes to
        // the editor, and isEditing confirms it is still open.
        grid->setFocus();
        grid->moveTo(row, column);
        QTest::keyClicks(grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QVERIFY(grid->isEditing());
    }

    void commandsReadTheCellBeingEdited()
    {
        w->PageControl->setCurrentWidget(w->tshF);
        w->updnFCount->stepUp();
        typeWithoutLeaving(w->sgFData, 1, 1, "10");
        // set reads "10" although the editor has not been left yet.
        w->btFDataSet->click();
        QCOMPARE(w->model().FCount, 1);
        QCOMPARE(w->model().FData[1].Value, 10.0);

        typeWithoutLeaving(w->sgFData, 1, 1, "42");
        // clear, run with "42" still in the editor, closes the editor and zeroes the row rather
        // than keeping the typed text.
        w->btFDataClear->click();
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "0", "0"}));
        QCOMPARE(w->model().FCount, 0);
        QVERIFY(!w->sgFData->isEditing());
    }

    void loweringTheCountMovesTheCursorOutOfTheHiddenRow()
    {
        w->PageControl->setCurrentWidget(w->tshF);
        for (int i = 0; i < 3; ++i)
            w->updnFCount->stepUp();
        typeWithoutLeaving(w->sgFData, 3, 1, "99");
        // The cursor sits in row 3, which lowering the count to 2 hides, so it moves to row 2. The
        // "99" typed there does not return when row 3 is shown again.
        w->updnFCount->stepDown();
        QCOMPARE(w->sgFData->currentGridRow(), 2);
        w->updnFCount->stepUp();
        QCOMPARE(rowTexts(w->sgFData, 3), QStringList({"3", "0", "0"}));
        // The number column fits "5000", the highest row number the count allows.
        QVERIFY(w->sgFData->columnWidth(0) >= w->sgFData->fontMetrics().horizontalAdvance("5000"));
    }

    void aBadRowIsReportedAndTheTableKeepsItsLoads()
    {
        forces({{"10", "3000"}});
        // A good table is applied and calculated first, so CalcDone turning false later shows that
        // the rejected read undid the result.
        w->btFDataSet->click();
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);

        // Another page is made current, so the error can be seen to bring the force page back.
        w->PageControl->setCurrentWidget(w->tshQ);
        forces({{"10", "3000"}, {"abc", "100"}});
        w->sgFData->moveTo(1, 2);
        w->sgFData->setFocus();
        // Right from row 2 reads the table. "abc" fails there: the message is logged, the force
        // page is made current, the cursor moves to row 2, and the model keeps its one force.
        key(w->sgFData, Qt::Key_Right);
        QCOMPARE(lastConsoleMessage(), QString("Ошибка ввода: в строке 2 - не целое или очень большое число!"));
        QCOMPARE(w->PageControl->currentWidget(), w->tshF);
        QCOMPARE(w->sgFData->currentGridRow(), 2);
        QCOMPARE(w->model().FCount, 1);
        QVERIFY2(!w->model().Results.CalcDone, "the run after the key must not analyse a rejected table");

        // A disabled table cannot take the focus; the rest of the report still happens.
        w->sgFData->setCell(1, 2, "5");
        w->sgFData->setCell(2, 2, "7000");
        // Position 7000 lies past the 6000 span. The count is 0, so the table is disabled, and
        // another page is current before set is clicked.
        w->updnFCount->setPosition(0);
        w->PageControl->setCurrentWidget(w->tshM);
        w->btFDataSet->click();
        QCOMPARE(lastConsoleMessage(),
                 QString("Привязка 7000 сосредоточенной силы номер 2 выходит за допустимую границу балки L=6000 мм"));
        QCOMPARE(w->PageControl->currentWidget(), w->tshF);
        QCOMPARE(w->sgFData->currentGridRow(), 2);
    }

    void aFaultInACommandIsShownAndTheProgramGoesOn()
    {
        forces({{"1e12", "3000"}});
        w->btFDataSet->click();
        // A value of 1e12 makes the run show a message box beginning "Integer overflow". A good
        // table afterwards still calculates, so the window keeps working after the fault.
        QVERIFY(messageBoxText([this] { w->Run->trigger(); }).startsWith("Integer overflow\n\n"));
        forces({{"10", "3000"}});
        w->btFDataSet->click();
        w->Run->trigger();
        QVERIFY(w->model().Results.CalcDone);
    }

    void parametersAcceptValidTextsAndLogTheRest_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Span and Ry take only positive whole numbers. Gamma c takes either decimal separator but
        // not both. Zero gamma f is refused. Decimals 3 is taken while 10 and -1 are not. Row 1
        // opens its own form and is tested on its own.
        QTest::addRow("span") << 0 << "4500" << true;
        QTest::addRow("span zero") << 0 << "0" << false;
        QTest::addRow("span fraction") << 0 << "4500,5" << false;
        QTest::addRow("Ry") << 2 << "245" << true;
        QTest::addRow("Ry fraction") << 2 << "230,5" << false;
        QTest::addRow("Ry zero") << 2 << "0" << false;
        QTest::addRow("gamma c with a comma") << 3 << "0,9" << true;
        QTest::addRow("gamma c with a point") << 3 << "0.9" << true;
        QTest::addRow("gamma c with both separators") << 3 << "0,9.1" << false;
        QTest::addRow("gamma f") << 4 << "1,1" << true;
        QTest::addRow("gamma f zero") << 4 << "0" << false;
        QTest::addRow("decimals") << 5 << "3" << true;
        QTest::addRow("decimals 10") << 5 << "10" << false;
        QTest::addRow("decimals -1") << 5 << "-1" << false;
    }

    void parametersAcceptValidTextsAndLogTheRest()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // The parameters and the shown text are snapshotted so that a refused entry can be shown
        // to change neither.
        const TDesignParams before = w->model().Params;
        const QString valueBefore = w->lvParameter->topLevelItem(row)->text(1);
        typeParameter(row, text);
        const TDesignParams& after = w->model().Params;
        if (!accepted) {
            // Refused: the console logs an input error quoting the text, and the display and every
            // parameter stay as they were.
            QCOMPARE(lastConsoleMessage(), "Ошибка ввода: " + text);
            QCOMPARE(w->lvParameter->topLevelItem(row)->text(1), valueBefore);
            QCOMPARE(after.Span, before.Span);
            QCOMPARE(after.Ry, before.Ry);
            QCOMPARE(after.GammaC, before.GammaC);
            QCOMPARE(after.GammaF, before.GammaF);
            QCOMPARE(after.NumFormat, before.NumFormat);
            return;
        }
        // Accepted: the text is shown as typed, and the parsed value is checked per row. Decimals
        // 3 becomes the format "%1.3f", and "0.9" and "0,9" both give 0.9.
        QCOMPARE(w->lvParameter->topLevelItem(row)->text(1), text);
        switch (row) {
        case 0:
            QCOMPARE(after.Span, 4500);
            break;
        case 2:
            QCOMPARE(after.Ry, 245.0);
            break;
        case 3:
            QCOMPARE(after.GammaC, 0.9);
            break;
        case 4:
            QCOMPARE(after.GammaF, 1.1);
            break;
        case 5:
            QCOMPARE(after.NumFormat, std::string("%1.3f"));
            break;
        }
    }

    void aShorterSpanRereadsTheTables()
    {
        forces({{"10", "4000"}});
        w->btFDataSet->click();
        // The shorter span is taken, and the tables are read again against it, so force 1 at 4000
        // is now reported beyond L=3000.
        typeParameter(0, "3000");
        QCOMPARE(w->model().Params.Span, 3000);
        QCOMPARE(w->lvParameter->topLevelItem(0)->text(1), QString("3000"));
        QCOMPARE(lastConsoleMessage(),
                 QString("Привязка 4000 сосредоточенной силы номер 1 выходит за допустимую границу балки L=3000 мм"));
    }

    void theDeflectionRowTakesTheChoosersValue()
    {
        // Row 1 opens its own form rather than the input box. Typing 400 there sets the limit to
        // 400, shown as "1/400".
        w->lvParameter->setCurrentItem(w->lvParameter->topLevelItem(1));
        answerModalDialogs([this] { w->lvParameterDblClick(); },
                           [](QWidget* modal) {
                               auto* form = qobject_cast<TProgibForm*>(modal);
                               QVERIFY(form);
                               form->edProgib->setText("400");
                               form->btOK->click();
                           });
        QCOMPARE(w->model().Params.DeflectionLimit, 400);
        QCOMPARE(w->lvParameter->topLevelItem(1)->text(1), QString("1/400"));
    }

    void aNewBeamIsSavedAndOpenedBack()
    {
        const QString path = dir->filePath("beam.dat");
        // Saving a fresh window writes the 6000 span and then, for each table, one line and one
        // zeroed row with the row number first. Lines end in CR LF and texts are joined with
        // commas.
        QCOMPARE(chooseFile([this] { w->SaveData->trigger(); }, "Сохранение исходных данных", path), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("6000\r\n1\r\n1,0,0\r\n1\r\n1,0,0\r\n1\r\n1,0,0,0\r\n"));
        QCOMPARE(lastConsoleMessage(), "Файл данных " + path + " сохранен");

        // Typed texts, a comma value and Cyrillic included, come back as they were.
        forces({{"2,5", "1000"}, {"сила", "0"}});
        // Row 2's value is set back to "0" and the moment count to 0 before saving.
        w->sgFData->setCell(1, 2, "0");
        w->updnMCount->setPosition(0);
        const QString typed = dir->filePath("typed");
        // The name is given without an extension, so the file is saved as typed.dat.
        QCOMPARE(chooseFile([this] { w->SaveDataAsExecute(); }, "Сохранение исходных данных", typed), 1);
        QVERIFY2(QFile::exists(typed + ".dat"), "the default extension is added");

        w->btFDataClear->click();
        w->updnFCount->setPosition(0);
        // The cleared table is unsaved work: the unsaved-changes question comes before the dialog.
        QCOMPARE(chooseFile([this] { w->OpenData->trigger(); }, "Открытие файла данных", typed + ".dat"), 2);
        QCOMPARE(lastConsoleMessage().isEmpty(), false);
        // The force count comes back as 2 with the texts as saved, and the moment count comes back
        // as 1, enabling that table. The model holds one force of 2.5, and exactly one success
        // line is logged.
        QCOMPARE(w->updnFCount->position(), 2);
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [2])"));
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "2,5", "1000"}));
        QCOMPARE(rowTexts(w->sgFData, 2), QStringList({"2", "0", "0"}));
        QCOMPARE(w->updnMCount->position(), 1);
        QVERIFY(w->sgMData->isEnabled());
        QCOMPARE(w->model().FCount, 1);
        QCOMPARE(w->model().FData[1].Value, 2.5);
        QVERIFY(consoleLines().filter("успешно прочитан").size() == 1);
    }

    void openingAFileWithNoMomentRows()
    {
        // The file has span 7200, one force row, a moment count of 0 with no rows, and one
        // distributed row. The moment count is preset to 3, so opening the file must lower it.
        const QString path = writeFile("m0.dat", "7200\r\n1\r\n1,10,3600\r\n0\r\n1\r\n1,2,0,7200\r\n");
        w->updnMCount->setPosition(3);
        chooseFile([this] { w->OpenDataExecute(); }, "Открытие файла данных", path);
        QCOMPARE(w->model().Params.Span, 7200);
        QCOMPARE(w->lvParameter->topLevelItem(0)->text(1), QString("7200"));
        // Opening leaves only the header row and disables the moment table.
        QCOMPARE(w->sgMData->gridRowCount(), 1);
        QVERIFY(!w->sgMData->isEnabled());
        QCOMPARE(w->model().MCount, 0);
        QCOMPARE(w->model().FCount, 1);
        QCOMPARE(w->model().QCount, 1);
        QVERIFY(w->model().Results.CalcDone); // opened as Enter applies the tables: analysed at once
        QCOMPARE(lastConsoleMessage().isEmpty(), false);
    }

    void aRejectedFileChangesNothing()
    {
        forces({{"10", "3000"}});
        w->btFDataSet->click();
        const QString consoleBefore = w->Con->toPlainText();
        const QString path = writeFile("short.dat", "9000\r\n3\r\n1,5,100\r\n");
        const QString text = fileCommandMessage([this] { w->OpenDataExecute(); }, path);
        QVERIFY2(text.contains(path) && text.contains("строка 4"), qPrintable(text));
        // The span, the table, the count and the whole console text are all unchanged.
        QCOMPARE(w->model().Params.Span, 6000);
        QCOMPARE(w->updnFCount->position(), 1);
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "10", "3000"}));
        QCOMPARE(w->Con->toPlainText(), consoleBefore);
    }

    void cancellingTheDialogsChangesNothing()
    {
        forces({{"10", "3000"}, {"7", "100"}});
        const QString consoleBefore = w->Con->toPlainText();
        // The empty path answers the dialog with a cancel, so the console gets nothing.
        chooseFile([this] { w->OpenDataExecute(); }, "Открытие файла данных", QString());
        QCOMPARE(w->Con->toPlainText(), consoleBefore);
        chooseFile([this] { w->SaveDataExecute(); }, "Сохранение исходных данных", QString());
        QCOMPARE(w->Con->toPlainText(), consoleBefore);
        // The save was cancelled, yet both rows are in the model: the tables were read before the
        // dialog.
        QCOMPARE(w->model().FCount, 2); // saving reads the tables first
    }

    void aFailedSaveIsReportedAndReplacesNothing()
    {
        // The file's folder is in fact a file: nothing can be written there, not even by root.
        const QString blocker = writeFile("plain.txt", "keep me");
        // The path goes through a plain file used as a folder.
        const QString path = blocker + "/beam.dat";
        const QString text = fileCommandMessage([this] { w->SaveDataExecute(); }, path);
        QVERIFY2(text.contains(path), qPrintable(text));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
        // The blocker keeps its text, and no other file, temporary or final, is left in the
        // folder.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"plain.txt"}));
        QVERIFY(!lastConsoleMessage().contains("сохранен"));
    }

    void savingFollowsLinksAndRefusesAPipe()
    {
        // A link to an earlier beam file: the file gets the beam, the link still leads to it.
        const QString real = writeFile("real.dat", "old");
        const QString link = dir->filePath("latest.dat");
        // The relative target is resolved in the link's own folder.
        QVERIFY(QFile::link("real.dat", link));
        // The link is there: the dialog and then the question whether to replace it.
        QCOMPARE(chooseFile([this] { w->SaveDataExecute(); }, "Сохранение исходных данных", link), 2);
        QCOMPARE(lastConsoleMessage(), "Файл данных " + link + " сохранен");
        // The link is still a link, and the file it leads to now holds the beam.
        QVERIFY(QFileInfo(link).isSymLink());
        QFile file(real);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("6000\r\n1\r\n1,0,0\r\n1\r\n1,0,0\r\n1\r\n1,0,0,0\r\n"));

        // A link to a pipe: refused, and the pipe stays a pipe.
        const QString pipe = dir->filePath("pipe");
        // mkfifo makes a named pipe at that path with mode 0644.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        const QString toPipe = dir->filePath("to-pipe.dat");
        QVERIFY(QFile::link(pipe, toPipe));
        const QString text = fileCommandMessage([this] { w->SaveDataAsExecute(); }, toPipe);
        QVERIFY2(text.startsWith("Файл данных " + toPipe + " не сохранен: ") && text.contains("не обычный файл"),
                 qPrintable(text));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        // QDir::System is needed to list the FIFO. The listing must be exactly these four entries,
        // so nothing was created beside them.
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"latest.dat", "pipe", "real.dat", "to-pipe.dat"}));
    }

    void openingNamesTheFileAsItIsWhateverItsName()
    {
        // Placeholders in a file name are the file's name, not places for the line number or the reason.
        const QString path = writeFile("%2 beam %1.dat", "9000\r\n3\r\n1,5,100\r\n");
        QString text = fileCommandMessage([this] { w->OpenDataExecute(); }, path);
        QCOMPARE(text, "Файл данных " + path +
                           " не прочитан: строка 4: в таблице сосредоточенных сил должно быть строк: 3, а в файле "
                           "их 1.\nИсходные данные не изменены.");

        // Nor is a name that looks like markup taken for it.
        const QString tagged = writeFile("<b>beam</b>.dat", "9000\r\n3\r\n1,5,100\r\n");
        // Starts as rich text, so the check below fails unless a box was seen and its label found
        // plain.
        Qt::TextFormat shownAs = Qt::RichText;
        answerModalDialogs([this] { w->OpenDataExecute(); },
                           [&](QWidget* modal) {
                               // A question handled by answerSaveQuestion ends the callback.
                               // Otherwise the file dialog gets the tagged path, and the box's
                               // label, found by its object name, gives the format it shows.
                               if (answerSaveQuestion(modal))
                                   return;
                               if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                                   acceptTypedFile(dialog, tagged);
                               } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                                   QVERIFY(box->text().contains(tagged));
                                   shownAs = box->findChild<QLabel*>("qt_msgbox_label")->textFormat();
                                   box->accept();
                               }
                           });
        QCOMPARE(shownAs, Qt::PlainText);

        // Far larger than any beam file: refused by its size, before it is read.
        const QString huge = writeFile("huge.dat", "9000\r\n0\r\n0\r\n0\r\n");
        // One byte over 64 MiB. The resize pads the file, which is refused by its size, leaving
        // the span at 6000.
        QVERIFY(QFile::resize(huge, 64 * 1024 * 1024 + 1));
        text = fileCommandMessage([this] { w->OpenDataExecute(); }, huge);
        QCOMPARE(text, "Файл данных " + huge + " не открыт: файл больше 64 МиБ");
        QCOMPARE(w->model().Params.Span, 6000);
    }

    void viewTogglesKeepTheirTwinsInStep()
    {
        // The grid action and its tool button follow each other both ways. The number toggle
        // starts off.
        QVERIFY(w->tbGridShow->isChecked());
        w->NGridShow->trigger();
        QVERIFY(!w->NGridShow->isChecked());
        QVERIFY(!w->tbGridShow->isChecked());
        w->tbGridShow->click();
        QVERIFY(w->NGridShow->isChecked());
        QVERIFY(!w->NNumberShow->isChecked());
        w->tbNumberShow->click();
        QVERIFY(w->NNumberShow->isChecked());
    }

    void theApproximationTrackBarRerunsACalculatedBeam()
    {
        // One distributed row of 10 running from 0 to 6000.
        w->updnQCount->setPosition(1);
        w->sgQData->setCell(1, 1, "10");
        w->sgQData->setCell(3, 1, "6000");
        // Moving the bar updates the label only: nothing is calculated before the table is
        // applied.
        w->trbrMApprox->setValue(20);
        QCOMPARE(w->labelMApprox->text(), QString("20"));
        QVERIFY(!w->model().Results.CalcDone);
        w->btQDataSet->click();
        w->RunExecute();
        // Taken with the bar at 20. Moving it to 10 reruns the calculated beam with ten fewer
        // moment points.
        const int points15 = w->model().Results.MPointCount;
        w->trbrMApprox->setValue(10);
        QCOMPARE(w->model().View.MApproxSegments, 10);
        QCOMPARE(w->model().Results.MPointCount, points15 - 10);
    }
};

int main(int argc, char* argv[])
{
    // The locale is set before QApplication is built, so it is in force from the start. The
    // offscreen platform is used only when no platform is already chosen.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
