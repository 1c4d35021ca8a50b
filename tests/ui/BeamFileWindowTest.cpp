// The open beam file in the window: which edits count as unsaved work, the question asked before it
// is replaced or the window closes, dropped files, the recent files and the layout kept between runs.

#include "AppSettings.h"
#include "ModalDialogs.h"
#include "RussianQt.h"
#include "ShownMainWindow.h"

#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// A beam file as the window reads it: the span, a count of two force rows, a count of zero moments
// and one stretch row, each line ended by CR LF. Tests open it so the window starts from a saved
// beam with nothing unsaved.
const QByteArray TwoForces = "7200\r\n2\r\n1,10,1000\r\n2,5,3000\r\n0\r\n1\r\n1,2,0,7200\r\n";

} // namespace

class BeamFileWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // init points the user-scope INI settings here, and each test gets a new folder. Recent files
    // and stored layout therefore start empty in every test, which the layout test relies on when
    // it expects no stored geometry.
    std::unique_ptr<QTemporaryDir> settingsDir;
    // cleanup resets it after each test. recentFilesKeepTheLastFiveAndForgetAMissingOne also
    // reassigns it to stand for a restart.
    std::unique_ptr<TMainForm> w;

    // Returns the path even when the file could not be opened for writing, so a failed write shows
    // up later as a failed open rather than here.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Runs `action`; answers the unsaved-changes question with `button` and any file dialog with
    // `path`. Returns the question's buttons as shown, empty when it was not asked, and collects the
    // texts of other message boxes.
    QStringList answer(const std::function<void()>& action, QMessageBox::StandardButton button,
                       const QString& path = QString(), QString* messages = nullptr)
    {
        QStringList buttons;
        // Records Yes, No and Cancel captions only from the box whose text is the save question;
        // every other modal passes on untouched.
        const auto seeQuestion = [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->text() == "Сохранить изменения?")
                for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                    buttons << box->button(b)->text();
            return false; // then answered as usual
        };
        const FileCommandRun run = runFileCommand(action, {path, button, seeQuestion, {}});
        if (messages)
            *messages += run.messages;
        // Stays empty when no save question appeared, which callers compare with an empty list to
        // prove the window did not ask.
        return buttons;
    }
    // Sends the window a drag-enter and then a drop carrying the file as a local URL. The enter
    // must be accepted, since a window that refuses it would never be given the drop.
    void drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.get(), &event);
    }
    // Lets queued events run, so anything an edit scheduled reaches the title and the modified
    // flag before they are checked.
    void settle() { QCoreApplication::processEvents(); }

private slots:
    void initTestCase()
    {
        // Sends QStandardPaths to test locations, keeping the user's own folders out of the run.
        QStandardPaths::setTestModeEnabled(true);
        // The save question's buttons carry Qt's standard captions, and
        // cancelKeepsEverythingAndNoDiscards compares them with the Russian ones.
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

    // Each row is one edit made after TwoForces is opened, paired with whether the window must
    // then report unsaved work and mark its title.
    void onlyTheBeamsOwnTextsCountAsUnsaved_data()
    {
        QTest::addColumn<std::function<void(TMainForm&)>>("edit");
        QTest::addColumn<bool>("unsaved");
        using Edit = std::function<void(TMainForm&)>;
        QTest::newRow("a cell") << Edit([](TMainForm& f) { f.sgFData->setCell(1, 1, "11"); }) << true;
        QTest::newRow("a cell of the last table") << Edit([](TMainForm& f) { f.sgQData->setCell(3, 1, "7000"); })
                                                  << true;
        // TwoForces has zero moments, so row 1 of the moment table lies past the count and is
        // hidden; its text is not part of the beam.
        QTest::newRow("a row hidden past the count")
            << Edit([](TMainForm& f) { f.sgMData->setCell(1, 1, "5"); }) << false;
        QTest::newRow("a count") << Edit([](TMainForm& f) { f.updnMCount->stepUp(); }) << true;
        QTest::newRow("the span") << Edit([](TMainForm& f) { f.lvParameter->topLevelItem(0)->setText(1, "6000"); })
                                  << true;
        // Typing a cell and putting its old text back must leave nothing unsaved. Unsaved work is
        // judged by the texts compared with the file, not by whether an edit happened.
        QTest::newRow("a cell changed and put back") << Edit([](TMainForm& f) {
            f.sgFData->setCell(1, 1, "11");
            f.sgFData->setCell(1, 1, "10");
        }) << false;
        QTest::newRow("the strength, not kept in a beam file")
            << Edit([](TMainForm& f) { f.lvParameter->topLevelItem(2)->setText(1, "300"); }) << false;
        QTest::newRow("a view toggle") << Edit([](TMainForm& f) { f.tbGridShow->click(); }) << false;
        QTest::newRow("the calculation") << Edit([](TMainForm& f) { f.RunExecute(); }) << false;
    }
    void onlyTheBeamsOwnTextsCountAsUnsaved()
    {
        QFETCH(std::function<void(TMainForm&)>, edit);
        QFETCH(bool, unsaved);
        const QString path = writeFile("beam.dat", TwoForces);
        w->openBeamFile(path);
        settle();
        // Qt puts an asterisk at [*] only while the window is marked modified, so this one title
        // fits both the saved and the unsaved state.
        QCOMPARE(w->windowTitle(), QString("Ferun - beam.dat[*]"));
        QVERIFY(!w->isWindowModified());
        edit(*w);
        settle();
        QCOMPARE(w->hasUnsavedChanges(), unsaved);
        QCOMPARE(w->isWindowModified(), unsaved);
    }

    void cancelKeepsEverythingAndNoDiscards()
    {
        const QString first = writeFile("first.dat", TwoForces);
        // A span of 9000 and zero counts in all three tables; its span tells it apart from
        // TwoForces once it replaces the typed beam.
        const QString second = writeFile("second.dat", "9000\r\n0\r\n0\r\n0\r\n");
        w->openBeamFile(first);
        w->sgFData->setCell(1, 2, "99");
        settle();

        // Open, Ctrl+Q, the close box and a drop all ask; Cancel leaves the typed beam and the window.
        const std::pair<const char*, std::function<void()>> asks[] = {
            {"open", [&] { w->OpenData->trigger(); }},
            {"Ctrl+Q",
             [&] {
                 w->activateWindow();
                 QVERIFY(QTest::qWaitForWindowActive(w.get()));
                 QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
             }},
            {"close", [&] { w->close(); }},
            {"drop", [&] { drop(second); }},
        };
        // The same path is offered to any file dialog, yet Cancel at the question must stop every
        // command before a dialog or a read.
        for (const auto& [name, action] : asks) {
            const QStringList buttons = answer(action, QMessageBox::Cancel, second);
            // The captions are accepted with or without the & that marks a keyboard mnemonic.
            QVERIFY2(buttons == QStringList({"&Да", "&Нет", "Отмена"}) || buttons == QStringList({"Да", "Нет", "Отмена"}),
                     qPrintable(QString(name) + ": " + buttons.join('|')));
            QVERIFY2(w->isVisible(), name);
            QCOMPARE(w->sgFData->cell(1, 2), QString("99"));
            QCOMPARE(w->beamFileName(), first);
            QVERIFY(w->hasUnsavedChanges());
        }

        // No: the other file replaces the typed work, and the title names it.
        answer([&] { drop(second); }, QMessageBox::No);
        QCOMPARE(w->beamFileName(), second);
        QCOMPARE(w->lvParameter->topLevelItem(0)->text(1), QString("9000"));
        QCOMPARE(w->windowTitle(), QString("Ferun - second.dat[*]"));
        QVERIFY(!w->hasUnsavedChanges());
        // The window was just read from second.dat, so closing asks nothing and the Cancel answer
        // is never used.
        QCOMPARE(answer([&] { w->close(); }, QMessageBox::Cancel), QStringList());
        QVERIFY2(!w->isVisible(), "nothing unsaved: the window closes without a question");
    }

    void yesSavesFirstAndAFailedSaveKeepsTheWork()
    {
        w->sgFData->setCell(1, 1, "12");
        settle();
        QVERIFY(w->isWindowModified());
        QCOMPARE(w->windowTitle(), QString("Ferun - без имени[*]"));

        // Yes, then the save dialog cancelled: nothing saved, so nothing is closed.
        answer([&] { w->close(); }, QMessageBox::Yes);
        QVERIFY(w->isVisible());
        QVERIFY(w->hasUnsavedChanges());

        const QString saved = dir->filePath("saved.dat");
        answer([&] { w->close(); }, QMessageBox::Yes, saved);
        QVERIFY(!w->isVisible());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first force row as saved: number 1, the typed value 12, and position 0 because the
        // position cell was left empty.
        QVERIFY(file.readAll().contains("1,12,0"));
    }

    void aTextStillBeingTypedIsUnsavedWork()
    {
        // The cell editor is still open when the window is closed: its text counts.
        w->openBeamFile(writeFile("beam.dat", TwoForces));
        QVERIFY(!w->hasUnsavedChanges());
        w->sgFData->moveTo(1, 1);
        // Opens the cell editor directly, so the text below is never committed to the cell before
        // the close.
        w->sgFData->editItem(w->sgFData->currentItem());
        QVERIFY(w->sgFData->isEditing());
        auto* editor = w->sgFData->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText("42");
        QCOMPARE(answer([&] { w->close(); }, QMessageBox::Cancel).size(), 3);
        QVERIFY(w->isVisible());
        // After Cancel the cell shows the editor's 42, so the text still being typed was neither
        // lost nor reverted.
        QCOMPARE(w->sgFData->cell(1, 1), QString("42"));
    }

    void aDroppedNonBeamFileIsRejectedAndLosesNothing()
    {
        w->sgFData->setCell(1, 1, "12");
        const QString picture = writeFile("photo.jpg", "\xff\xd8\xff\xe0 not a beam");
        QString messages;
        answer([&] { drop(picture); }, QMessageBox::No, QString(), &messages);
        QVERIFY2(messages.startsWith("Файл данных " + picture + " не прочитан: строка 1"), qPrintable(messages));
        QCOMPARE(w->sgFData->cell(1, 1), QString("12"));
        QVERIFY(w->beamFileName().isEmpty());
        QVERIFY(w->hasUnsavedChanges());
    }

    void recentFilesKeepTheLastFiveAndForgetAMissingOne()
    {
        QStringList paths;
        // Opens six files in turn; the list holds five, so b1 (paths[0]), the oldest, falls off.
        for (int i = 1; i <= 6; ++i) {
            paths << writeFile(QString("b%1.dat").arg(i), TwoForces);
            w->openBeamFile(paths.last());
        }
        w->openBeamFile(paths[2]); // opened again: to the front, listed once
        QStringList listed;
        for (QAction* item : w->NRecentFiles)
            if (item->isVisible())
                listed << item->data().toString();
        // Most recent first: opening 0 to 5 gives 5,4,3,2,1, and reopening paths[2] moves it to
        // the front as 2,5,4,3,1.
        QCOMPARE(listed, QStringList({paths[2], paths[5], paths[4], paths[3], paths[1]}));
        QCOMPARE(w->NRecentFiles[0]->text(), "&1 " + paths[2]);

        // A listed file removed since: a message, and it leaves the list; the beam stays.
        QVERIFY(QFile::remove(paths[5]));
        QString messages;
        // Entry 1 is paths[5], just deleted. Picking it reports the file as not found and removes
        // it from the list, while paths[2] stays open.
        answer([&] { w->NRecentFiles[1]->trigger(); }, QMessageBox::Cancel, QString(), &messages);
        QVERIFY2(messages.contains(paths[5]) && messages.contains("не найден"), qPrintable(messages));
        QCOMPARE(w->beamFileName(), paths[2]);
        // The list closes up to 2,4,3,1, so entry 1 becomes paths[4] and the fifth entry is
        // hidden.
        QCOMPARE(w->NRecentFiles[1]->data().toString(), paths[4]);
        QVERIFY(!w->NRecentFiles[4]->isVisible());

        // The list survives a restart; picking a file opens it.
        w = shownMainWindow();
        QCOMPARE(w->NRecentFiles[3]->data().toString(), paths[1]);
        w->NRecentFiles[3]->trigger();
        QCOMPARE(w->beamFileName(), paths[1]);
    }

    void dialogsStartInTheLastFolder()
    {
        QVERIFY(QDir(dir->path()).mkpath("deep/er"));
        const QString path = writeFile("deep/er/beam.dat", TwoForces);
        // Nothing is unsaved, so no question is asked. The path answers the open dialog, and its
        // folder becomes the last one used.
        answer([&] { w->OpenDataExecute(); }, QMessageBox::No, path);
        QCOMPARE(w->beamFileName(), path);
        QString startedIn;
        answerModalDialogs([&] { w->SaveDataAsExecute(); }, [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                startedIn = dialog->directory().absolutePath();
            // Every modal is rejected, so the save dialog closes without writing a file.
            qobject_cast<QDialog*>(modal)->reject();
        });
        QCOMPARE(startedIn, dir->filePath("deep/er"));
    }

    void layoutIsRestoredAtTheNextStart()
    {
        QVERIFY2(!w->restoreLayout(), "a first start has no stored geometry");
        w->resize(1000, 700);
        w->spltHor->setSizes({300, 700});
        w->SplitterPageCtrl_Con->setSizes({500, 120});
        w->PageControl->setCurrentWidget(w->tshM);
        const QList<int> inputSizes = w->spltHor->sizes();
        const QList<int> consoleSizes = w->SplitterPageCtrl_Con->sizes();
        // The layout test expects the close to store size, splitter sizes and the current tab for
        // the next start.
        QVERIFY(w->close());

        // Built without being shown, so restoreLayout must succeed from stored settings alone
        // before the window ever appears.
        auto next = std::make_unique<TMainForm>();
        QVERIFY(next->restoreLayout());
        next->show();
        QVERIFY(QTest::qWaitForWindowExposed(next.get()));
        QCOMPARE(next->size(), QSize(1000, 700));
        QCOMPARE(next->spltHor->sizes(), inputSizes);
        QCOMPARE(next->SplitterPageCtrl_Con->sizes(), consoleSizes);
        QCOMPARE(next->PageControl->currentWidget(), next->tshM);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, calling init before it
// and cleanup after it.
QTEST_MAIN(BeamFileWindowTest)
#include "BeamFileWindowTest.moc"
