// A long session in the main window: the same beam is opened, saved under the other name, analysed,
// given a section from the shipped catalogue and reported, over and over. Memory must stay flat: in
// the sanitizer build LeakSanitizer checks what is left at exit; in the optimised build the resident
// size after the last cycle is compared with that after the warm-up cycles.

#include "MainWindow.h"
#include "ModalDialogs.h"
#include "ResultForm.h"
#include "ShownMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

#include <fstream>
#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// Warm-up: caches, fonts and the file dialog's machinery are filled by then.
constexpr int WarmUpCycles = 100;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
// The leak check at exit sees what one cycle leaves as well as what a thousand leave, and each
// instrumented cycle costs several times more.
constexpr int Cycles = 200;
#else
constexpr bool UnderAddressSanitizer = false;
constexpr int Cycles = 1000;
#endif
constexpr long long AllowedGrowthBytes = 5LL * 1024 * 1024;

// Forces, moments and a distributed load, as the program itself writes them.
const QByteArray Beam = "6000\r\n"
                        "2\r\n1,30,3000\r\n2,12,1500\r\n"
                        "1\r\n1,5,4500\r\n"
                        "1\r\n1,10,0,6000\r\n";

long long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long totalPages = 0;
    long long residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

} // namespace

class WindowSoakTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> w;
    QTemporaryDir dir;

    // Answers the file dialog of `command` with `path`; fails on any other dialog.
    void runFileCommand(const std::function<void()>& command, const QString& path)
    {
        const int answered = answerModalDialogs(
            command,
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog) {
                    modal->close();
                    QFAIL("a file command showed something other than its file dialog");
                }
                acceptTypedFile(dialog, path);
            },
            0);
        QCOMPARE(answered, 1);
    }
    // Runs the selection and returns the report window's text as shown.
    QString selectSection()
    {
        QString report;
        answerModalDialogs(
            [this] { w->CalcElement->trigger(); },
            [&](QWidget* modal) {
                if (auto* form = qobject_cast<TResultForm*>(modal))
                    report = form->memResult->toPlainText();
                else if (auto* box = qobject_cast<QMessageBox*>(modal))
                    report = "message: " + box->text();
                modal->close();
            },
            0);
        return report;
    }
    // Empties the report window through its button, answering its question with "Yes".
    void clearReports()
    {
        answerModalDialogs(
            [this] { w->ResultForm->tbClear->click(); },
            [](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    box->button(QMessageBox::Yes)->click();
                else
                    modal->close();
            },
            0);
    }
    QString lastConsoleMessage() const { return w->Con->toPlainText().split('\n').last().section("] - ", 1); }

    void cycle(const QString& from, const QString& to)
    {
        runFileCommand([this] { w->OpenData->trigger(); }, from);
        QCOMPARE(lastConsoleMessage(), "Файл данных " + from + " успешно прочитан");
        // Save writes the open file itself, without a dialog.
        Q_UNUSED(to);
        w->SaveData->trigger();
        QCOMPARE(lastConsoleMessage(), "Файл данных " + from + " сохранен");
        w->Run->trigger();
        QVERIFY(w->model().Results.CalcDone);
        const QString report = selectSection();
        QVERIFY2(report.contains("Расчет номер 1 однопролетной"), qPrintable(report.left(200)));
        clearReports();
        QVERIFY(w->ResultForm->memResult->toPlainText().isEmpty());
        // The window's own event loop would run these between commands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        for (const char* name : {"a.dat", "b.dat"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Beam);
            file.close();
        }
        w = shownMainWindow();
        QVERIFY(w);
        w->SortamentDir = FERUN_SOURCE_DIR "/resources/Sortament";
        w->LoadAssortments();
        QVERIFY(w->cmbSortament->count() > 0);
        w->cmbSortament->setCurrentIndex(0);
    }
    void cleanup() { w.reset(); }

    void repeatedSessionsKeepMemoryFlat()
    {
        const QString names[] = {dir.filePath("a.dat"), dir.filePath("b.dat")};
        long long afterWarmUp = 0;
        for (int i = 1; i <= Cycles; ++i) {
            cycle(names[(i - 1) % 2], names[i % 2]);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("cycle %1 failed").arg(i)));
            if (i == WarmUpCycles)
                afterWarmUp = residentBytes();
        }
        const long long atEnd = residentBytes();
        qInfo("resident memory after cycle %d: %.2f MB, after cycle %d: %.2f MB", WarmUpCycles,
              afterWarmUp / 1048576.0, Cycles, atEnd / 1048576.0);

        // Every save wrote the beam back as it was read.
        for (const QString& name : names) {
            QFile saved(name);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), Beam);
        }
        // The sanitizer's quarantine holds freed memory back on purpose: there the leak check at
        // exit does this job.
        if (!UnderAddressSanitizer)
            QVERIFY2(atEnd - afterWarmUp <= AllowedGrowthBytes,
                     qPrintable(QString("grew by %1 bytes").arg(atEnd - afterWarmUp)));
    }
};

int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every save is synced to disk: on a busy machine the soak outlasts Qt Test's five minutes.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "900000");
    QApplication app(argc, argv);
    WindowSoakTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowSoakTest.moc"
