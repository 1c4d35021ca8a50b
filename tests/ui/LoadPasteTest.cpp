// Blocks pasted into the load tables from a spreadsheet and copied back out, through Ctrl+V and
// Ctrl+C on the shown window. Runs headless; the decimal separator is a comma.

#include "MainWindow.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

// Each test gets a new shown main window from init, and cleanup destroys it, so no table or count
// state carries from one test to the next. The system clipboard is shared across tests, so paste
// overwrites it and copy clears it first.
class LoadPasteTest : public QObject {
    Q_OBJECT

private:
    // This is the window under test. It is reset in cleanup, so each test's window is gone before
    // the next init makes another.
    std::unique_ptr<TMainForm> w;

    // Only the most recent console line is checked, so a test must look at it right after the
    // action that logs.
    QString lastConsoleLine() const { return w->Con->toPlainText().split('\n').last(); }
    // Reads cells through cell(column, row), column first, starting at column 0, which holds the
    // row number. A force row therefore reads as {number, value, position}.
    QStringList rowTexts(LoadGrid* grid, int row) const
    {
        QStringList texts;
        for (int c = 0; c < grid->columnCount(); ++c)
            texts << grid->cell(c, row);
        return texts;
    }
    // Every data row's texts, the number column included.
    QList<QStringList> tableTexts(LoadGrid* grid) const
    {
        QList<QStringList> rows;
        // Row 0 is skipped as the header. gridRowCount counts it, so with four rows shown the grid
        // has 5 rows and this loop reads rows 1 to 4.
        for (int r = 1; r < grid->gridRowCount(); ++r)
            rows << rowTexts(grid, r);
        return rows;
    }
    // Shows `count` force rows, each value 1 and position 1000, with the cursor at (row, column).
    void forcesAt(int count, int row, int column)
    {
        // Steps the count one click at a time, as a user would, so every new row is shown on the
        // way. It never lowers the count, so the caller must start at or below `count`.
        while (w->updnFCount->position() < count)
            w->updnFCount->stepUp();
        for (int r = 1; r <= count; ++r) {
            // setCell takes (column, row): column 1 is the value and column 2 is the position.
            w->sgFData->setCell(1, r, "1");
            w->sgFData->setCell(2, r, "1000");
        }
        // The force page is made current and the grid focused so the Ctrl+V and Ctrl+C key clicks
        // reach it as keyboard input would.
        w->PageControl->setCurrentWidget(w->tshF);
        w->sgFData->setFocus();
        // moveTo takes (row, column), the reverse of setCell's order.
        w->sgFData->moveTo(row, column);
    }
    static void paste(LoadGrid* grid, const QString& text)
    {
        // The grid takes the block from the clipboard when the key arrives, so the text must be
        // set before the key click.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    }
    static QString copy(LoadGrid* grid)
    {
        // Cleared first so that a copy which puts nothing on the clipboard yields an empty string
        // rather than text left over from an earlier paste.
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
    // rowsOf(3, "a\n") gives "a\na\na\n". Each row carries its own line end, so the block ends
    // with one.
    static QString rowsOf(int count, const QString& row)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += row;
        return text;
    }

private slots:
    void init()
    {
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    void aBlockPastedAtTheLastRowRaisesTheCountAndIsRead()
    {
        // Two rows are shown and the cursor is on row 2, column 1. The three-line block runs to
        // row 4, past the shown count, so the count rises from 2 to 4 and the grid holds 5 rows
        // with the header.
        forcesAt(2, 2, 1);
        // As a spreadsheet on another system puts it: CR LF line ends, one after the last row too,
        // and a point for the decimal separator where this system uses a comma.
        paste(w->sgFData, "5\t1000\r\n7.5\t2000\r\n-3\t3000\r\n");
        QCOMPARE(w->updnFCount->position(), 4);
        QCOMPARE(w->sgFData->gridRowCount(), 5);
        QCOMPARE(w->labelF->text(), QString("F (сосредоточенная сила - [4])"));
        // Row 1 keeps its setup texts. Pasted texts are stored as given, the point in "7.5"
        // included, while column 0 gets the row numbers.
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "1", "1000"}));
        QCOMPARE(rowTexts(w->sgFData, 2), QStringList({"2", "5", "1000"}));
        QCOMPARE(rowTexts(w->sgFData, 3), QStringList({"3", "7.5", "2000"}));
        QCOMPARE(rowTexts(w->sgFData, 4), QStringList({"4", "-3", "3000"}));
        // Read as Enter reads it, the point taken as the decimal separator too, and calculated.
        QCOMPARE(w->model().FCount, 4);
        // FData is indexed by table row here, so the second pasted line, which sits in table row
        // 3, is FData[3].
        QCOMPARE(w->model().FData[3].Value, 7.5);
        QCOMPARE(w->model().FData[3].X, 2000);
        QCOMPARE(w->model().FData[4].Value, -3.0);
        QVERIFY(w->model().Results.CalcDone);
        // One step up still shows a fresh zeroed row after the pasted ones.
        w->updnFCount->stepUp();
        // The row shown by stepping up to 5 is zeroed and takes nothing from the block.
        QCOMPARE(rowTexts(w->sgFData, 5), QStringList({"5", "0", "0"}));
    }

    void aNarrowBlockFillsOnlyItsColumns()
    {
        // The cursor is in column 2, the position column. The block has no tab, so it is one
        // column wide and fits there as the last column.
        forcesAt(1, 1, 2);
        paste(w->sgFData, "500\n1500\n2500\n");
        // Three lines from row 1 end at row 3, so the count rises from 1 to 3, and only the
        // positions are written.
        QCOMPARE(w->updnFCount->position(), 3);
        QCOMPARE(rowTexts(w->sgFData, 1), QStringList({"1", "1", "500"}));
        // The values of the new rows were never typed: they start at zero, as stepped-up rows do.
        QCOMPARE(rowTexts(w->sgFData, 2), QStringList({"2", "0", "1500"}));
        QCOMPARE(rowTexts(w->sgFData, 3), QStringList({"3", "0", "2500"}));
    }

    void aBlockWrongInItsValuesIsReportedAtItsRow()
    {
        forcesAt(1, 1, 1);
        paste(w->sgFData, "5\t1000\n5\t99999\n");
        // The block is still pasted: the count rises and the out-of-range text stays in its cell.
        // The read that follows fails at row 2, so the cursor is put on row 2 and the console
        // names force number 2.
        QCOMPARE(w->updnFCount->position(), 2);
        QCOMPARE(w->sgFData->cell(2, 2), QString("99999"));
        QCOMPARE(w->sgFData->currentGridRow(), 2);
        QVERIFY2(lastConsoleLine().contains("силы номер 2 выходит"), qPrintable(lastConsoleLine()));
    }

    void theRowLimitHolds_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("blockRows");
        QTest::addColumn<bool>("pasted");
        // A block from row r ends at row r + blockRows - 1, and that must not pass 5000. From row
        // 2, 4999 lines end at 5000 and are pasted; 5000 lines would end at 5001 and are refused.
        QTest::addRow("5000 rows from row 1") << 1 << 5000 << true;
        QTest::addRow("5001 rows from row 1") << 1 << 5001 << false;
        QTest::addRow("4999 rows from row 2") << 2 << 4999 << true;
        QTest::addRow("5000 rows from row 2") << 2 << 5000 << false;
    }
    void theRowLimitHolds()
    {
        QFETCH(int, startRow);
        QFETCH(int, blockRows);
        QFETCH(bool, pasted);
        // The table texts and the console are snapshotted before the paste, so a refused block can
        // be shown to change nothing.
        forcesAt(2, startRow, 1);
        const QList<QStringList> before = tableTexts(w->sgFData);
        const QString consoleBefore = w->Con->toPlainText();
        // "2,5" uses this system's comma separator.
        paste(w->sgFData, rowsOf(blockRows, "2,5\t3000\n"));
        if (pasted) {
            // Accepted: the rows reach 5000 and the model reads all of them.
            QCOMPARE(w->updnFCount->position(), 5000);
            QCOMPARE(rowTexts(w->sgFData, 5000), QStringList({"5000", "2,5", "3000"}));
            QCOMPARE(w->model().FCount, 5000);
            return;
        }
        // Refused: the count stays 2, every row text is unchanged, and the model still holds no
        // forces, since the setup rows were never applied.
        QCOMPARE(w->updnFCount->position(), 2);
        QCOMPARE(tableTexts(w->sgFData), before);
        QCOMPARE(w->model().FCount, 0);
        // The console must gain a line, and that line must name the block's size, the 5000 limit
        // and that the table was left unchanged.
        QVERIFY(w->Con->toPlainText() != consoleBefore);
        QVERIFY2(lastConsoleLine().contains(QString("блок из %1 строк").arg(blockRows)), qPrintable(lastConsoleLine()));
        QVERIFY(lastConsoleLine().contains("не больше 5000"));
        QVERIFY(lastConsoleLine().contains("Таблица не изменена"));
    }

    void aRaggedBlockNamesItsRowAndChangesNothing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("named");
        QTest::addRow("too few") << 1 << "5\t1000\n6\n7\t3000\n" << "в строке 2 блока (строка 2 таблицы) столбцов 1";
        QTest::addRow("too many") << 1 << "5\t1000\n6\t2000\t9\n" << "в строке 2 блока (строка 2 таблицы) столбцов 3";
        QTest::addRow("wider than the table") << 1 << "5\t1000\t9\n" << "в строке 1 блока (строка 1 таблицы) столбцов 3";
        QTest::addRow("wider from column 2") << 2 << "5\t1000\n" << "с текущего столбца в таблице их 1";
        QTest::addRow("empty line inside") << 1 << "5\t1000\n\n7\t3000\n" << "в строке 2 блока (строка 2 таблицы) столбцов 1";
    }
    void aRaggedBlockNamesItsRowAndChangesNothing()
    {
        QFETCH(int, column);
        QFETCH(QString, block);
        QFETCH(QString, named);
        forcesAt(1, 1, column);
        const QList<QStringList> before = tableTexts(w->sgFData);
        paste(w->sgFData, block);
        // A ragged or too-wide block is refused whole: the count and every row stay as they were.
        QCOMPARE(w->updnFCount->position(), 1);
        QCOMPARE(tableTexts(w->sgFData), before);
        QVERIFY2(lastConsoleLine().contains(named), qPrintable(lastConsoleLine()));
    }

    void copiedRowsGiveBackThePastedText()
    {
        // setPosition jumps the distributed-load count straight to 1, unlike the stepping in
        // forcesAt.
        w->updnQCount->setPosition(1);
        w->PageControl->setCurrentWidget(w->tshQ);
        w->sgQData->setFocus();
        w->sgQData->moveTo(1, 1);
        const QString block = "10\t0\t3000\n2,5\t1000\t6000\n-4\t500\t1500\n";
        paste(w->sgQData, block);
        // Three lines from row 1 raise the count to 3, and the read that follows the paste puts
        // all three into the model.
        QCOMPARE(w->model().QCount, 3);
        // QTableWidgetSelectionRange takes (top, left, bottom, right) in widget indexes, where
        // widget row 0 is table row 1. Only columns 1 and 2 are selected, yet every data column of
        // each touched row comes back.
        w->sgQData->setRangeSelected(QTableWidgetSelectionRange(0, 1, 2, 2), true);
        QCOMPARE(copy(w->sgQData), block);
        // Rows 2..3 selected through one cell each; the number column is never copied.
        w->sgQData->clearSelection();
        // Widget rows 1 and 2 are table rows 2 and 3. Only the number column is selected, yet each
        // row's three data columns are copied.
        w->sgQData->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
        QCOMPARE(copy(w->sgQData), QString("2,5\t1000\t6000\n-4\t500\t1500\n"));
        // Nothing selected: the current row.
        w->sgQData->clearSelection();
        // The move makes row 3 current, and the selection is cleared again after it, so copy sees
        // no selection.
        w->sgQData->moveTo(3, 2);
        w->sgQData->clearSelection();
        QCOMPARE(copy(w->sgQData), QString("-4\t500\t1500\n"));
    }

    void pasteIntoAnOpenEditorEditsTheCellText()
    {
        forcesAt(1, 1, 1);
        QTest::keyClick(w->sgFData, Qt::Key_F2); // opens the editor
        // After F2 the editor is the focus widget. selectAll makes the paste replace its text.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QApplication::clipboard()->setText("42");
        // Ctrl+V sent to the open editor edits only its text: no block paste happens, the count
        // stays 1, and the position cell keeps the 1000 that forcesAt set.
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->text(), QString("42"));
        QCOMPARE(w->updnFCount->position(), 1);
        QCOMPARE(w->sgFData->cell(2, 1), QString("1000"));
    }
};

int main(int argc, char* argv[])
{
    // The locale is set before QApplication is built, so it is in force from the start. The
    // offscreen platform is used only when no platform is already chosen, which lets the test run
    // without a display.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    LoadPasteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LoadPasteTest.moc"
