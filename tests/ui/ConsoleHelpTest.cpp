// The console and the hints of the main window: long lines wrap and the newest message shows whole,
// the console keeps its height between runs, failing tables are counted in the status bar, F1 opens
// the help page, the page tabs are named and their icons upright, faults say what to do.

#include "FaultAdvice.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "RuntimeErrors.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTransform>
#include <QUrl>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

// Stands in for the desktop's document opener.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Filled in the order URLs arrive; the F1 test compares the whole list.
    QList<QUrl> urls;
public slots:
    // setUrlHandler names this method by its string "open", so it has to stay a slot taking a
    // QUrl.
    void open(const QUrl& url) { urls << url; }
};

class ConsoleHelpTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> w;
    std::unique_ptr<QTemporaryDir> dir;

    // True when the message that starts at block `first` is inside the console's view, top and end.
    bool messageWhollyVisible(int first) const
    {
        // cursorRect() is in viewport coordinates: the start of the message's first block must be
        // at or below the top, and the end of the whole document at or above the bottom.
        QTextCursor cursor(w->Con->document()->findBlockByNumber(first));
        const QRect top = w->Con->cursorRect(cursor);
        cursor.movePosition(QTextCursor::End);
        const QRect end = w->Con->cursorRect(cursor);
        return top.top() >= 0 && end.bottom() <= w->Con->viewport()->height();
    }
    int log(const QString& message)
    {
        // The block count taken before ConS is returned as the block number the message is looked
        // for at; with 5 blocks already there, the checks start at block 5.
        const int first = w->Con->blockCount();
        w->ConS(message);
        return first;
    }
    // Raises the row count to at least one so row 1 exists; cells[0] goes to column 1, cells[1] to
    // column 2.
    static void setLoad(LoadGrid* grid, UpDown* count, const QStringList& cells)
    {
        if (count->position() < 1)
            count->stepUp();
        for (int c = 1; c <= cells.size(); ++c)
            grid->setCell(c, 1, cells[c - 1]);
    }
    // Does `icon` appear, pixel for pixel where it is opaque, within `area` of `picture`?
    static bool showsIcon(const QImage& picture, const QImage& icon, const QRect& area)
    {
        // Tries every offset where the icon fits whole inside `area`; QRect's right() and bottom()
        // are inclusive, hence the +1. A 16-high icon in an area from 0 to 19 is tried at y 0 to
        // 4.
        for (int y = area.top(); y + icon.height() <= area.bottom() + 1; ++y)
            for (int x = area.left(); x + icon.width() <= area.right() + 1; ++x) {
                bool same = true;
                for (int iy = 0; iy < icon.height() && same; ++iy)
                    for (int ix = 0; ix < icon.width() && same; ++ix) {
                        const QRgb p = icon.pixel(ix, iy);
                        // Only opaque pixels are compared, and without their alpha byte, since
                        // partly transparent ones blend with the tab background.
                        if (qAlpha(p) == 255)
                            same = (picture.pixel(x + ix, y + iy) & 0xFFFFFF) == (p & 0xFFFFFF);
                    }
                if (same)
                    return true;
            }
        return false;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // INI settings go into the temporary folder, so the console height saved by one test
        // starts from nothing in the next.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->filePath("settings"));
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup()
    {
        w.reset();
        // The window goes first, before the folder holding its settings is removed.
        dir.reset();
    }

    void aLongLineWrapsAndTheNewestMessageShowsWhole()
    {
        // Twenty copies of a long folder name make the path far wider than the console.
        const QString deepPath = "/home/engineer/" + QString("очень_длинная_папка_проекта/").repeated(20) + "beam.dat";
        const int first = log(QString("Файл данных %1 сохранен").arg(deepPath));
        // A horizontal scroll range of 0 means the lines wrap instead of scrolling sideways.
        QCOMPARE(w->Con->horizontalScrollBar()->maximum(), 0);
        QVERIFY(w->Con->document()->findBlockByNumber(first).layout()->lineCount() > 2);
        QTRY_VERIFY(messageWhollyVisible(first));

        const int next = log("Ошибка ввода: abc");
        QTRY_VERIFY(messageWhollyVisible(next));
        QCOMPARE(w->Con->toPlainText().count(deepPath), 1); // wrapping adds no characters
    }

    void aMessageTallerThanHalfTheWindowShowsItsBeginning()
    {
        // 201 lines, far taller than the console pane may grow.
        const int first = log(QString("строка\n").repeated(200) + "последняя");
        // The console pane gets at most half the splitter's height, plus 1 pixel for rounding.
        QVERIFY(w->SplitterPageCtrl_Con->sizes().value(1) <= w->SplitterPageCtrl_Con->height() / 2 + 1);
        QTextCursor start(w->Con->document()->findBlockByNumber(first));
        // Here it is the start of the message that must be in view, not its end.
        QTRY_VERIFY(w->Con->cursorRect(start).top() >= 0);
        QVERIFY(w->Con->cursorRect(start).top() < w->Con->viewport()->height());
    }

    void theConsoleHeightIsKeptForTheNextRun()
    {
        QSplitter* splitter = w->SplitterPageCtrl_Con;
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        splitter->setSizes({total - 150, 150});
        // setSizes() alone does not emit splitterMoved, so the signal is sent by hand, for handle
        // 1.
        emit splitter->splitterMoved(total - 150, 1); // what a drag of the handle ends with
        QCOMPARE(splitter->sizes().value(1), 150);
        // The height has to survive destroying the window and building a new one on the same
        // settings.
        w.reset();

        w = shownMainWindow();
        QVERIFY(w);
        QCOMPARE(w->SplitterPageCtrl_Con->sizes().value(1), 150);
    }

    void eachFailingTableIsCountedInTheStatusBarAndLoggedInTheConsole()
    {
        QVERIFY(w->stTableErrors->isHidden());
        setLoad(w->sgFData, w->updnFCount, {"10", "7000"});
        setLoad(w->sgQData, w->updnQCount, {"5", "1000", "9000"});
        w->btFDataSet->click();
        w->btQDataSet->click();
        QVERIFY(w->stTableErrors->isVisible());
        // Both the force table and the distributed-load table fail, so the count is 2.
        QVERIFY2(w->stTableErrors->text().contains(": 2 "), qPrintable(w->stTableErrors->text()));
        const QString console = w->Con->toPlainText();
        QVERIFY(console.contains("Привязка 7000 сосредоточенной силы номер 1"));
        QVERIFY(console.contains("Конечная привязка 9000 мм распределенной силы номер 1"));

        // A hint in the status bar does not hide the count.
        w->stBar->showMessage("подсказка");
        QVERIFY(w->stTableErrors->isVisible());

        // Moving the force to 3000 leaves one failing table; ending the distributed load at 2000
        // leaves none, and the label hides.
        w->sgFData->setCell(2, 1, "3000");
        w->btFDataSet->click();
        QVERIFY(w->stTableErrors->isVisible());
        QVERIFY2(w->stTableErrors->text().contains(": 1 "), qPrintable(w->stTableErrors->text()));
        w->sgQData->setCell(3, 1, "2000");
        w->btQDataSet->click();
        QVERIFY(w->stTableErrors->isHidden());
    }

    void f1OpensTheHelpPageBesideTheProgram()
    {
        OpenedUrls opened;
        // file URLs go to `opened` instead of the desktop; the scope guard unsets the handler even
        // when a check returns early.
        QDesktopServices::setUrlHandler("file", &opened, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
        // Points the program folder into the temporary folder, where the help page is then
        // written.
        w->ProgramDir = dir->path() + "/";
        QFile page(w->helpDocumentPath());
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Помощь</body></html>");
        page.close();

        QString box = messageBoxText([this] { QTest::keyClick(w.get(), Qt::Key_F1); });
        QCOMPARE(box, QString());
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(w->helpDocumentPath())});

        // With the page gone, the help command shows a box naming the missing path with native
        // separators, and no further URL is opened.
        QVERIFY(QFile::remove(w->helpDocumentPath()));
        box = messageBoxText([this] { w->NHelp->trigger(); });
        QVERIFY2(box.contains(QDir::toNativeSeparators(w->helpDocumentPath())), qPrintable(box));
        QCOMPARE(opened.urls.size(), 1);
    }

    void everyPageTabIsNamedAndItsIconStandsUpright()
    {
        QTabWidget* pages = w->PageControl;
        QTabBar* bar = pages->tabBar();
        QSet<QString> names;
        for (int i = 0; i < pages->count(); ++i) {
            QVERIFY2(!pages->tabToolTip(i).isEmpty(), qPrintable(QString::number(i)));
            names.insert(pages->tabToolTip(i));
        }
        // As many distinct tooltips as pages, so no two tabs share a name.
        QCOMPARE(names.size(), pages->count());
        QCOMPARE(pages->tabToolTip(pages->indexOf(w->tshF)), QString("Ввод сосредоточенных сил"));

        // RGB32 drops alpha, matching showsIcon, which compares colours only.
        const QImage picture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < pages->count(); ++i) {
            const QImage icon =
                pages->tabIcon(i).pixmap(pages->iconSize(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            // An icon that looks the same turned by 90 degrees could pass even drawn sideways, so
            // such icons fail first.
            const QImage turned = icon.transformed(QTransform().rotate(90));
            QVERIFY2(icon != turned, "an icon that looks the same turned proves nothing");
            // The unturned icon must be found within its own tab's rectangle, so it is drawn
            // upright.
            QVERIFY2(showsIcon(picture, icon, bar->tabRect(i)), qPrintable(pages->tabToolTip(i)));
        }
        // No two pages look alike: most of their pixels differ plainly, not just a few details.
        for (int i = 0; i < pages->count(); ++i)
            for (int j = i + 1; j < pages->count(); ++j) {
                const QImage a = pages->tabIcon(i).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage b = pages->tabIcon(j).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
                int differ = 0;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        // A pixel counts as different when its four channel differences add up to
                        // more than 160; opaque red against transparent black gives 255 + 255 =
                        // 510.
                        differ += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) +
                                      qAbs(qAlpha(p) - qAlpha(q)) >
                                  160;
                    }
                // More than a quarter of the 256 pixels, that is over 64, must differ.
                QVERIFY2(differ > 16 * 16 / 4, qPrintable(QString("%1 and %2: %3 pixels differ")
                                                              .arg(pages->tabToolTip(i), pages->tabToolTip(j))
                                                              .arg(differ)));
            }
    }

    void aFaultKeepsItsTextAndSaysWhatToDo_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addRow("overflow") << 0 << "Integer overflow";
        QTest::addRow("range") << 1 << "Range check error";
        QTest::addRow("division") << 2 << "Floating point division by zero";
        QTest::addRow("other") << 3 << "Disk full";
    }
    void aFaultKeepsItsTextAndSaysWhatToDo()
    {
        QFETCH(int, fault);
        QFETCH(QString, text);
        BeamModel model;
        const std::runtime_error other("Disk full");
        const IntegerOverflowError overflow;
        const RangeCheckError range;
        const DivisionByZeroError division;
        // Indexed by the data column `fault`, in the same order as the data rows.
        const std::exception* faults[] = {&overflow, &range, &division, &other};
        const QString message = faultMessage(*faults[fault], model, ",");
        // The exception's own text, a blank line, then the advice.
        QVERIFY(message.startsWith(text + "\n\n"));
        const QString advice = message.mid(text.size() + 2);
        QVERIFY(advice.endsWith('.'));
        QCOMPARE(advice.count(". "), 0); // one sentence
        // The advice holds at least one Cyrillic word of four or more letters.
        QVERIFY(advice.contains(QRegularExpression("[А-Яа-я]{4,}")));
    }

    void anOverflowNamesTheLargestLoad()
    {
        // The moment, -2e12, is larger in magnitude than the force, 1e12, so the message must name
        // the moment with its sign.
        setLoad(w->sgFData, w->updnFCount, {"1e12", "3000"});
        setLoad(w->sgMData, w->updnMCount, {"-2e12", "3000"});
        w->btFDataSet->click();
        w->btMDataSet->click();
        const QString box = messageBoxText([this] { w->Run->trigger(); });
        QVERIFY2(box.startsWith("Integer overflow\n\n"), qPrintable(box));
        QVERIFY2(box.contains("момент -2e+12"), qPrintable(box));
    }
};

int main(int argc, char* argv[])
{
    // Runs offscreen unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The settings files set up in init() are filed under this application name.
    QApplication::setApplicationName("Ferun");
    ConsoleHelpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ConsoleHelpTest.moc"
