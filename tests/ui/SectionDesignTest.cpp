// Section design driven through the window: the catalogue grid and its filter, selection (F5), the
// check of a named profile, the welded section and the report window with its numbering, saving and
// clearing. Runs headless with a comma as the decimal separator.

#include "MainWindow.h"
#include "ModalDialogs.h"
#include "ResultForm.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// Beam of the tests: 30 kN at mid-span of 6000 mm, M = 45 kN·m, Q = 15 kN. With Ry 230, γc 0.95,
// γf 1.2 and 1/250 a profile passes with Wx > 206 cm³ and h·Wx > 54 612.
const QByteArray Catalogue = "Тестовый сортамент\r\n"
                             "5\r\n"
                             "Легкий\r\n"
                             "20 15.7 1500 150 8.7 85 100 20 2.2 200 5\r\n"
                             "Средний\r\n"
                             "40 31.4 3750 300 9.7 170 200 30 2.2 250 6\r\n"
                             "Тяжелый\r\n"
                             "60 47.1 7500 500 11.2 280 300 40 2.2 300 5.2 *\r\n"
                             "Средний2\r\n"
                             "40 31.4 3750 300 9.7 170 200 30 2.2 250 6\r\n"
                             "Особый\r\n"
                             "80 62.8 9000 600 10.6 340 400 50 2.2 300 7 сокр. *\r\n";

// Converts UTF-8 to CP1251 for the catalogue files. Cyrillic А..я (U+0410..U+044F) map to bytes
// 0xC0..0xFF, and any other character keeps the low byte of its code, which is unchanged for
// ASCII.
QByteArray cp1251(const QByteArray& utf8)
{
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8)) {
        const ushort u = c.unicode();
        out += u >= 0x410 && u <= 0x44F ? char(0xC0 + (u - 0x410)) : char(u);
    }
    return out;
}

} // namespace

class SectionDesignTest : public QObject {
    Q_OBJECT

private:
    // Recreated for every test in init() and destroyed in cleanup(), so no test sees another's
    // catalogue or reports.
    std::unique_ptr<TMainForm> w;
    std::unique_ptr<QTemporaryDir> dir;

    // Takes the console's last line and drops everything up to the first "] - ". The result is
    // empty if the line has no such separator.
    QString lastConsoleMessage() const { return w->Con->toPlainText().split('\n').last().section("] - ", 1); }

    // Writes Catalogue in CP1251 into Sortament/test.srt in the temporary folder, points the
    // window at that folder, reloads and selects the first catalogue. This must run before any
    // grid or selection check.
    void loadCatalogue()
    {
        QDir(dir->path()).mkdir("Sortament");
        QFile file(dir->filePath("Sortament/test.srt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp1251(Catalogue));
        file.close();
        w->SortamentDir = dir->filePath("Sortament");
        w->LoadAssortments();
        w->cmbSortament->setCurrentIndex(0);
    }
    // One force of 30 at 3000 mm, applied with the set button before analysis; this is the 30 kN
    // mid-span beam of the Catalogue comment.
    void analyseBeam()
    {
        w->updnFCount->setPosition(1);
        w->sgFData->setCell(1, 1, "30");
        w->sgFData->setCell(2, 1, "3000");
        w->btFDataSet->click();
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
    }
    // Missing cells give empty strings, so the list always has one entry per column.
    QStringList gridRow(int row) const
    {
        QStringList texts;
        for (int c = 0; c < w->sgSortament->columnCount(); ++c)
            texts << (w->sgSortament->item(row, c) ? w->sgSortament->item(row, c)->text() : QString());
        return texts;
    }
    // Runs a section command; returns the report window's text as it was shown, or the message box's.
    struct Shown {
        QString report;
        QString message;
    };
    // Answers every modal the command opens. A message box's text is recorded and accepted, and
    // the report form's text is recorded before it is rejected. Any other modal is closed. If
    // several boxes appear, only the last one's text is kept.
    Shown runCommand(const std::function<void()>& command)
    {
        Shown shown;
        answerModalDialogs(command, [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown.message = box->text();
                box->accept();
            } else if (auto* form = qobject_cast<TResultForm*>(modal)) {
                shown.report = form->memResult->toPlainText();
                form->reject();
            } else {
                modal->close();
            }
        });
        return shown;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    // The user's own catalogues lie in the user's data folder (the test's own, by XDG_DATA_HOME) and
    // are listed after the shipped ones.
    void listsTheUsersOwnCataloguesAfterTheShippedOnes()
    {
        // By default the user's own catalogues live under the generic data location, in
        // "ferun/Sortament".
        QCOMPARE(w->UserSortamentDir,
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ferun/Sortament");
        QDir(dir->path()).mkdir("own");
        QFile own(dir->filePath("own/mine.srt"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(cp1251("Свой\r\n1\r\nК1\r\n20 15.7 1500 150 8.7 85 100 20 2.2 200 5\r\n"));
        own.close();
        w->UserSortamentDir = dir->filePath("own");
        loadCatalogue();
        // Two catalogues: the shipped test one first, then the user's "Свой".
        QCOMPARE(w->cmbSortament->count(), 2);
        QVERIFY(w->cmbSortament->itemText(0) != "Свой");
        QCOMPARE(w->cmbSortament->itemText(1), QString("Свой"));
        QVERIFY(w->Con->toPlainText().contains("Выделил память для 2 сортамента(ов)..."));
    }

    void startsWithoutCataloguesBesideTheTests()
    {
        // This test runs without loadCatalogue, so the window finds no catalogue files at
        // start-up.
        QVERIFY(w->Con->toPlainText().contains("Не найдены файлы сортаментов!"));
        QCOMPARE(w->cmbSortament->count(), 0);
        // Nothing to show or select from: messages, not errors.
        w->cbSokr->click();
        // With no catalogue loaded, toggling the reduced filter only logs a message.
        QCOMPARE(lastConsoleMessage(), QString("Сортаменты не загружены: показывать нечего."));
        analyseBeam();
        const Shown shown = runCommand([this] { w->CalcElement->trigger(); });
        QVERIFY(shown.message.startsWith("Не загружен ни один сортамент"));
        QVERIFY(shown.report.isEmpty());
    }

    void gridShowsTheCatalogueAndItsReducedPart()
    {
        loadCatalogue();
        QCOMPARE(w->cmbSortament->itemText(0), QString("Тестовый сортамент"));
        QStringList headings;
        for (int c = 0; c < w->sgSortament->columnCount(); ++c)
            headings << w->sgSortament->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, QStringList({"№", "Профиль", "A, см2", "q, кг/м", "Jx, см4", "Wx, см3", "ix, см", "Sx, см3",
                                        "Jy, см4", "Wy, см3", "iy, см", "h, мм", "t, мм"}));
        QCOMPARE(w->sgSortament->rowCount(), 5);
        // The third profile, formatted with comma decimals. A, q, ix, iy and Sx have 2 decimals,
        // Jx, Jy, Wx, Wy and t have 1, and h has none; for example 47.1 becomes "47,10" and 7500
        // becomes "7500,0".
        QCOMPARE(gridRow(2), QStringList({"3", "Тяжелый", "60,00", "47,10", "7500,0", "500,0", "11,20", "280,00",
                                          "300,0", "40,0", "2,20", "300", "5,2"}));
        w->cbSokr->click();
        // Only the two profiles marked "*" remain, and the № column keeps their full-catalogue
        // numbers 3 and 5.
        QCOMPARE(w->sgSortament->rowCount(), 2);
        QCOMPARE(gridRow(0).mid(0, 2), QStringList({"3", "Тяжелый"}));
        QCOMPARE(gridRow(1).mid(0, 2), QStringList({"5", "Особый"}));
    }

    void checkListFollowsTheGrid()
    {
        loadCatalogue();
        QVERIFY(!w->btCheckEl->isEnabled());
        // The check list is filled only when its popup is opened. Until then it stays empty and
        // the check button stays disabled.
        w->cmbCheckEl->showPopup();
        w->cmbCheckEl->hidePopup();
        QCOMPARE(w->cmbCheckEl->count(), 5);
        QCOMPARE(w->cmbCheckEl->currentText(), QString("Легкий"));
        QVERIFY(w->btCheckEl->isEnabled());
        // Toggling the filter rebuilds the grid, which empties the list and disables the button
        // until the popup is opened again.
        w->cbSokr->click(); // the grid is rebuilt: the list must be opened again
        QCOMPARE(w->cmbCheckEl->count(), 0);
        QVERIFY(!w->btCheckEl->isEnabled());
        w->cmbCheckEl->showPopup();
        w->cmbCheckEl->hidePopup();
        QCOMPARE(w->cmbCheckEl->count(), 2);
    }

    void selectionReportsTheLightestPassingProfile()
    {
        loadCatalogue();
        // Not analysed: nothing at all.
        QCOMPARE(runCommand([this] { w->CalcElement->trigger(); }).report, QString());

        analyseBeam();
        const Shown first = runCommand([this] { w->CalcElement->trigger(); });
        // "Легкий" has Wx 150, below the 206 cm³ needed, so the first profile that passes is
        // "Средний".
        QVERIFY2(first.report.startsWith("************************************************************\n\n"
                                         "Расчет номер 1 однопролетной статически определимой балки...Средний\n"),
                 qPrintable(first.report));
        QVERIFY(first.report.contains("Подобрано сечение балки из полного сортамента - Средний"));
        QCOMPARE(w->Section.CurrentSection.Name, std::string("Средний"));

        w->cbSokr->click();
        const Shown reduced = runCommand([this] { w->CalcElement->trigger(); });
        // In the reduced part only "Тяжелый" and "Особый" are offered, and the report names
        // "Тяжелый".
        QVERIFY(reduced.report.contains("Расчет номер 2 однопролетной статически определимой балки...Тяжелый"));
        QVERIFY(reduced.report.contains("Подобрано сечение балки из сокращенного сортамента - Тяжелый"));
        // Each report is appended below the earlier ones, and their numbers keep rising.
        QCOMPARE(reduced.report.count("Расчет номер"), 2); // appended below the first

        // A check of a named profile that fails is reported with the failure line.
        w->cbSokr->click();
        // Back on the full grid, opening the popup refills the list, whose current entry is the
        // failing "Легкий".
        w->cmbCheckEl->showPopup();
        w->cmbCheckEl->hidePopup();
        const Shown check = runCommand([this] { w->btCheckEl->click(); });
        QVERIFY(check.report.contains("Расчет номер 3 однопролетной статически определимой балки...Легкий"));
        QVERIFY(check.report.contains("Профиль Легкий НЕ ПРОХОДИТ..."));
    }

    void nothingPassingSaysSo()
    {
        loadCatalogue();
        w->updnFCount->setPosition(1);
        // With 3000 kN at mid-span, M = 3000·6/4 = 4500 kN·m, which is beyond every catalogue
        // profile.
        w->sgFData->setCell(1, 1, "3000");
        w->sgFData->setCell(2, 1, "3000");
        w->btFDataSet->click();
        w->RunExecute();
        const Shown shown = runCommand([this] { w->CalcElement->trigger(); });
        QCOMPARE(
            shown.message,
            QString("Не могу подобрать подходящий профиль из текущего сортамента!\nНи один профиль не проходит..."));
        QVERIFY(shown.report.isEmpty());
        // A selection that finds nothing produces no report and leaves the report counter at 0.
        QCOMPARE(w->ResultForm->ReportNumber, 0);
    }

    // Messages that name the cause: a filter that leaves nothing, a listed profile that cannot be
    // checked, and which checks a failing profile fails.
    void messagesNameTheCause()
    {
        QDir(dir->path()).mkdir("Sortament");
        QFile file(dir->filePath("Sortament/plain.srt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A catalogue with no "*" profiles, and a profile "Пустой" whose Wx (the fourth figure) is
        // 0.
        file.write(cp1251("Без сокращенных\r\n2\r\nПустой\r\n20 15.7 1500 0 8.7 85 100 20 2.2 200 5\r\n"
                          "Легкий\r\n20 15.7 1500 150 8.7 85 100 20 2.2 200 5\r\n"));
        file.close();
        w->SortamentDir = dir->filePath("Sortament");
        w->LoadAssortments();
        w->cmbSortament->setCurrentIndex(0);
        analyseBeam();

        w->cbSokr->click();
        // The filter leaves nothing, and the console names the catalogue in its message.
        QVERIFY2(lastConsoleMessage().startsWith("В сортаменте «Без сокращенных» нет профилей сокращенного сортамента"),
                 qPrintable(lastConsoleMessage()));
        const Shown none = runCommand([this] { w->CalcElement->trigger(); });
        QVERIFY(none.message.startsWith(
            "Не могу подобрать подходящий профиль из текущего сортамента!\nНи один профиль не проходит..."));
        QVERIFY(none.message.contains("нет профилей сокращенного сортамента: снимите флажок «Только сокращенный»"));

        w->cbSokr->click();
        w->cmbCheckEl->showPopup();
        w->cmbCheckEl->hidePopup();
        // "Пустой" is listed but cannot be checked, because its Wx is not above zero.
        w->cmbCheckEl->setCurrentText("Пустой");
        QCOMPARE(runCommand([this] { w->btCheckEl->click(); }).message,
                 QString("Профиль «Пустой» есть в сортаменте, но проверить его нельзя: не больше нуля Wx (см. "
                         "сообщения консоли)."));

        // 45 kN·m in Wx 150 cm³: σ = 300 МПа over 218,5; the shear is far inside its limit.
        w->cmbCheckEl->setCurrentText("Легкий");
        const Shown failing = runCommand([this] { w->btCheckEl->click(); });
        QVERIFY2(failing.message.startsWith("Легкий НЕ ПРОХОДИТ. Не выполняются проверки:\n1. Прочность по нормальным "
                                            "напряжениям: σ = M / Wx = 45,00·10³ / 150,0 = 300,00 МПа ≥ Ry·γc"),
                 qPrintable(failing.message));
        // Only the checks that fail are listed, so the shear check does not appear.
        QVERIFY(!failing.message.contains("2. Прочность по касательным"));
        QVERIFY(failing.report.contains("Профиль Легкий НЕ ПРОХОДИТ..."));
    }

    void weldedSectionIsComputedCheckedAndReported()
    {
        analyseBeam();
        // With 381 the panel shows only the input placeholder, and with 380 it shows the computed
        // figures.
        w->edHw->setText("381");
        QCOMPARE(w->stxtSvarn->text(), QString("...Ввод значений..."));
        w->edHw->setText("380");
        const Shown shown = runCommand([this] { w->btCalcSvarn->click(); });
        QCOMPARE(w->stxtSvarn->text(), QString("Площадь=62,80 см2\nМомент инерции Jx=17956,93 см4\n"
                                               "Момент сопротивления Wx=897,85 см3\n"
                                               "Стат.момент полусечения Sx=498,30 см3"));
        // Every figure is wholly on screen.
        w->PageControl->setCurrentWidget(w->tshSvarn);
        QApplication::processEvents();
        // A large rectangle keeps the measured text from wrapping except at its own newlines.
        const QRect text = w->stxtSvarn->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000),
                                                                   Qt::AlignLeft | Qt::AlignTop, w->stxtSvarn->text());
        QVERIFY2(w->stxtSvarn->contentsRect().width() >= text.width() &&
                     w->stxtSvarn->contentsRect().height() >= text.height(),
                 qPrintable(QString("text %1×%2 in %3×%4")
                                .arg(text.width())
                                .arg(text.height())
                                .arg(w->stxtSvarn->contentsRect().width())
                                .arg(w->stxtSvarn->contentsRect().height())));
        QVERIFY(shown.report.contains("Подобрано сечение балки из полного сортамента - Сварной двутавр"));
        QVERIFY(shown.report.contains("\tJx=17956,93 см4\t\tJy=0,00 см4"));

        // A decimal, a negative, an empty and a zero web thickness are each refused with the same
        // message and no report.
        for (const char* bad : {"10.5", "-6", "", "0"}) {
            w->cmbTw->setCurrentText(bad);
            const Shown refused = runCommand([this] { w->btCalcSvarn->click(); });
            QCOMPARE(refused.message, QString("Неверно введены геометрические\nхарактеристики сечения балки!\n"
                                              "Только положительные целые значения..."));
            QVERIFY(refused.report.isEmpty());
        }
        // A typed thickness that is not in the list is accepted, and its report is number 2.
        w->cmbTw->setCurrentText("11"); // not in the list, still a width
        QVERIFY(runCommand([this] { w->btCalcSvarn->click(); }).report.contains("Расчет номер 2"));
    }

    void reportsAreSavedThroughLinksAndRefusedOntoAPipe()
    {
        loadCatalogue();
        analyseBeam();
        QVERIFY(runCommand([this] { w->CalcElement->trigger(); }).report.startsWith("*****"));
        const auto save = [this](const QString& path) {
            return runFileCommand([this] { w->ResultForm->tbSaveResultClick(); }, path).messages;
        };

        QFile old(dir->filePath("old.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old report");
        old.close();
        // latest.txt is a relative link to old.txt. Saving through it must keep the link and
        // overwrite the file it points to.
        QVERIFY(QFile::link("old.txt", dir->filePath("latest.txt")));
        QCOMPARE(save(dir->filePath("latest.txt")), QString());
        QVERIFY(QFileInfo(dir->filePath("latest.txt")).isSymLink());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("*****"));
        old.close();

        const QString pipe = dir->filePath("pipe");
        // Creates a named pipe. The link to it checks that the save refuses a target that is not a
        // regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        const QString toPipe = dir->filePath("to-pipe.txt");
        QVERIFY(QFile::link(pipe, toPipe));
        const QString message = save(toPipe);
        QVERIFY2(message.startsWith("Отчет " + toPipe + " не сохранен: ") && message.contains("не обычный файл"),
                 qPrintable(message));
        struct stat info {};
        // After the refusal, the pipe must still be a FIFO.
        QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        // No file is left behind by the refused save. QDir sorts by name ignoring case by default,
        // which is why "Sortament" falls between "pipe" and "to-pipe.txt".
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList({"latest.txt", "old.txt", "pipe", "Sortament", "to-pipe.txt"}));
    }

    void reportWindowAppendsOncePerShowingAndClears()
    {
        loadCatalogue();
        analyseBeam();
        QString text;
        answerModalDialogs([this] { w->CalcElement->trigger(); },
                           [&](QWidget* modal) {
                               auto* form = qobject_cast<TResultForm*>(modal);
                               if (!form) {
                                   modal->close();
                                   return;
                               }
                               // The clear question answered No: the window regains focus, nothing is added.
                               QTimer::singleShot(50, [] {
                                   if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                                       box->button(QMessageBox::No)->click();
                               });
                               form->tbClearClick();
                               // Reactivating the window after the question must not append the
                               // report a second time.
                               form->activateWindow();
                               QApplication::processEvents();
                               text = form->memResult->toPlainText();
                               form->reject();
                           });
        QCOMPARE(text.count("Расчет номер"), 1);

        // Saved as CP1251 with CR LF line ends.
        const QString path = dir->filePath("result");
        answerModalDialogs(
            [this] { w->ResultForm->tbSaveResultClick(); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QString("Сохранение результата расчета"));
                QCOMPARE(dialog->nameFilters(), QStringList({"Текстовые файлы (*.txt)", "Все файлы (*.*)"}));
                // The save dialog proposes the name "result".
                QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("result"));
                acceptTypedFile(dialog, path);
            });
        // The dialog adds ".txt" to the typed name.
        QFile saved(path + ".txt");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("************************************************************\r\n\r\n"));
        QVERIFY(bytes.contains(cp1251("Расчет номер 1 однопролетной статически определимой балки...Средний\r\n")));
        // Every "\n" is preceded by a single "\r", with no doubled "\r".
        QVERIFY(!bytes.contains("\r\r") && bytes.count('\n') == bytes.count("\r\n"));

        // Cleared on Yes: empty, and the next report is number 1 again.
        answerModalDialogs([this] { w->ResultForm->tbClearClick(); },
                           [](QWidget* modal) {
                               auto* box = qobject_cast<QMessageBox*>(modal);
                               QVERIFY(box);
                               QCOMPARE(box->text(), QString("Очистить содержимое\nокна результата?"));
                               box->button(QMessageBox::Yes)->click();
                           });
        // Yes empties the window, and the numbering starts again at 1.
        QVERIFY(w->ResultForm->memResult->toPlainText().isEmpty());
        QVERIFY(runCommand([this] { w->CalcElement->trigger(); }).report.startsWith("*****"));
        QVERIFY(w->ResultForm->memResult->toPlainText().contains("Расчет номер 1 "));
    }
};

// A custom main, so that the environment can be set before QApplication reads it.
int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    // "offscreen" is used only when no platform has been chosen, so one set outside the test is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SectionDesignTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SectionDesignTest.moc"
