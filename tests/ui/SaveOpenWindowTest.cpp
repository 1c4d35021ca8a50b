// Saving and opening a beam keep and show the work: Save keeps the analysis and the section when the
// tables did not change, opening analyses at once, Save writes the open file without a dialog, Save
// As asks; a question answered Escape changes nothing.

#include "ModalDialogs.h"
#include "ResultForm.h"
#include "RussianQt.h"
#include "ShownMainWindow.h"
#include "ViewControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// Five distributed loads push the M diagram 110 px further down than an empty beam's.
const QByteArray FiveLoads = "6000\r\n1\r\n1,30,3000\r\n0\r\n5\r\n1,2,0,6000\r\n2,3,0,3000\r\n3,1,3000,6000\r\n"
                             "4,2,1000,2000\r\n5,4,4000,5000\r\n";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SaveOpenWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QTemporaryDir> settingsDir;
    std::unique_ptr<TMainForm> w;

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Runs `action`, answering the dialogs it opens in turn with `answers`: a file dialog with a path
    // (an empty one cancels it), a question with "Да", "Нет" or "Escape". Returns what each dialog
    // showed: "title|file name in the name field" for a file dialog, "title|text" for a question.
    QStringList script(const std::function<void()>& action, QStringList answers)
    {
        QStringList shown;
        answerModalDialogs(action, [&](QWidget* modal) {
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->windowTitle() + "|" + box->text();
                if (answer == "Escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(answer == "Да" ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            // The name alone: the field holds what was typed, or the same name once the folder listing
            // has caught up with it and selected the file.
            const QString typed = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
            shown << dialog->windowTitle() + "|" + QFileInfo(typed).fileName();
            if (answer.isEmpty()) {
                dialog->reject();
                return;
            }
            acceptTypedFile(dialog, answer);
        });
        return shown;
    }
    QStringList run(const std::function<void()>& action, const QString& path) { return script(action, {path}); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(installRussianQtTranslation());
    }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        settingsDir = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->path());
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    void openingAnalysesAtOnceAndShowsTheWholePicture()
    {
        w->openBeamFile(writeFile("five.dat", FiveLoads));
        QVERIFY(w->model().Results.CalcDone);
        QCOMPARE(w->model().QCount, 5);
        QVERIFY2(w->pbUP->height() >= paintBoxHeight(5, w->model().View.QScale, w->model().View.MScale),
                 qPrintable(QString::number(w->pbUP->height())));

        // A table the file's cells fail: its message, and no analysis of loads the user did not get.
        w->openBeamFile(writeFile("bad.dat", "6000\r\n1\r\n1,10,7000\r\n0\r\n0\r\n"));
        QVERIFY(!w->model().Results.CalcDone);
        QVERIFY(w->Con->toPlainText().contains("7000"));
    }

    void saveKeepsTheAnalysisAndTheSection()
    {
        w->openBeamFile(writeFile("five.dat", FiveLoads));
        w->Section.CurrentSection.Name = "от подбора"; // as a selection leaves it
        const TBeamResults before = w->model().Results;
        QCOMPARE(run([this] { w->SaveData->trigger(); }, {}), QStringList()); // the open file, no dialog
        QVERIFY(w->model().Results.CalcDone);
        QVERIFY(w->model().Results == before);
        QCOMPARE(w->Section.CurrentSection.Name, std::string("от подбора"));
        QVERIFY(!w->isWindowModified());

        // A real change still voids the results.
        w->sgFData->setCell(1, 1, "35");
        run([this] { w->SaveData->trigger(); }, {});
        QVERIFY(!w->model().Results.CalcDone);
        QVERIFY(readAll(dir->filePath("five.dat")).contains("1,35,3000"));
    }

    void saveAsAsksProposingTheNameAndBeforeReplacing()
    {
        // A new beam: Save asks, proposing "data".
        const QString first = dir->filePath("first.dat");
        QCOMPARE(run([this] { w->SaveData->trigger(); }, first), QStringList({"Сохранение исходных данных|data"}));
        QCOMPARE(w->beamFileName(), first);

        // Save As proposes the open file's name. An existing file is replaced only after the question:
        // "Нет" and Escape bring the dialog back, whose cancelling leaves everything as it was.
        const QString other = writeFile("other.dat", "keep");
        const QString question = "Сохранение исходных данных|Файл " + QDir::toNativeSeparators(other) +
                                 " уже существует.\nЗаменить его?";
        const QString again = "Сохранение исходных данных|other.dat"; // the dialog back with what was typed
        QCOMPARE(script([this] { w->SaveDataAs->trigger(); }, {other, "Нет", other, "Escape", ""}),
                 QStringList({"Сохранение исходных данных|first.dat", question, again, question, again}));
        QCOMPARE(readAll(other), QByteArray("keep"));
        QCOMPARE(w->beamFileName(), first);

        QCOMPARE(script([this] { w->SaveDataAs->trigger(); }, {other, "Да"}).size(), 2);
        QVERIFY(readAll(other).startsWith("6000\r\n"));
        QCOMPARE(w->beamFileName(), other);

        // A name that is free is not asked about; Save then writes the open file without a dialog.
        const QString renamed = dir->filePath("renamed.dat");
        QCOMPARE(run([this] { w->SaveDataAs->trigger(); }, renamed),
                 QStringList({"Сохранение исходных данных|other.dat"}));
        QVERIFY(readAll(renamed).startsWith("6000\r\n"));
        QCOMPARE(w->beamFileName(), renamed);
        QCOMPARE(run([this] { w->SaveData->trigger(); }, {}), QStringList());
    }

    void escapeInTheUnsavedQuestionKeepsTheWork()
    {
        w->openBeamFile(writeFile("five.dat", FiveLoads));
        w->sgFData->setCell(1, 1, "44");
        const QStringList cells{w->sgFData->cell(1, 1), w->sgFData->cell(2, 1)};
        answerModalDialogs([this] { w->openBeamFile(writeFile("other.dat", FiveLoads)); },
                           [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(w->beamFileName(), dir->filePath("five.dat"));
        QCOMPARE(QStringList({w->sgFData->cell(1, 1), w->sgFData->cell(2, 1)}), cells);
        QVERIFY(w->isWindowModified());
    }
};

QTEST_MAIN(SaveOpenWindowTest)
#include "SaveOpenWindowTest.moc"
