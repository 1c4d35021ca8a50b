// The exact deflection and the own weight in the window: the two options beside "Только
// сокращенный", the warning after a section command, and the deflection band of the picture.

#include "MainWindow.h"
#include "ModalDialogs.h"
#include "PainterReplay.h"
#include "ResultForm.h"
#include "ShownMainWindow.h"
#include "ViewControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// 9 m under 10.4 kN/m: the estimate passes profile 33 of ГОСТ 8239-89 with 1/257, its exact
// deflection is 36.53 mm = 1/246; the exact check and the own weight both select 36.
const QByteArray NineMetres = "9000\r\n1\r\n1,0,0\r\n1\r\n1,0,0\r\n1\r\n1,\"10,4\",0,9000\r\n";

// Matched as a substring both in the message box text and in the console text Con, after a
// selection that passes by the estimate but fails by the exact deflection.
const char* const Warning = "прогиб по точному расчету 36,53 мм = 1/246 пролета больше допустимого 1/250";

} // namespace

class DeflectionWindowTest : public QObject {
    Q_OBJECT

private:
    // Recreated in init and reset in cleanup, so each slot starts from a freshly loaded and
    // calculated beam, and checkbox states do not carry over between slots.
    std::unique_ptr<TMainForm> w;
    // Replaced in each init; the previous QTemporaryDir is destroyed at that point.
    std::unique_ptr<QTemporaryDir> dir;

    // The report text of the result form and the text of each message box, in the order they
    // appeared.
    struct Shown {
        QString report;
        QStringList messages;
    };
    // Runs the command while the handler answers each modal window. A message box is accepted
    // after its text is recorded, a result form is rejected after its text is copied, and any
    // other modal is closed, so the command cannot wait on a dialog.
    Shown runCommand(const std::function<void()>& command)
    {
        Shown shown;
        answerModalDialogs(command, [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown.messages << box->text();
                box->accept();
            } else if (auto* form = qobject_cast<TResultForm*>(modal)) {
                // Overwritten on each result form, so if several appear only the last report is
                // kept.
                shown.report = form->memResult->toPlainText();
                form->reject();
            } else {
                modal->close();
            }
        });
        return shown;
    }
    QString section() const { return QString::fromStdString(w->Section.CurrentSection.Name); }
    // Rebuilds the drawing from the current model and view and looks for a Text primitive that
    // begins with prefix. rfind(prefix, 0) == 0 is the starts-with test.
    bool drawingHasText(const std::string& prefix) const
    {
        for (const Primitive& p : buildDrawing(w->model(), w->drawingView(), pictureTextWidth()).primitives)
            if (p.kind == PrimitiveKind::Text && p.text.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

private slots:
    // Order matters: the sortament directory is set before LoadAssortments, the first assortment
    // is chosen, and the beam file is written and opened. RunExecute must then finish with
    // CalcDone set, since every slot issues commands against calculated results.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        w = shownMainWindow();
        QVERIFY(w);
        w->SortamentDir = FERUN_SOURCE_DIR "/resources/Sortament";
        w->LoadAssortments();
        w->cmbSortament->setCurrentIndex(0);
        QFile file(dir->filePath("beam.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(NineMetres);
        // Closed before openBeamFile so the written bytes are on disk when the window reads the
        // file.
        file.close();
        w->openBeamFile(file.fileName());
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
    }
    void cleanup() { w.reset(); }

    void optionsStartOffBesideTheReducedFilter()
    {
        QCOMPARE(w->cbExactDeflection->text(), QString("Точный прогиб"));
        QCOMPARE(w->cbSelfWeight->text(), QString("Собственный вес"));
        QVERIFY(!w->cbExactDeflection->isChecked());
        QVERIFY(!w->cbSelfWeight->isChecked());
        QCOMPARE(w->cbExactDeflection->parentWidget(), w->cbSokr->parentWidget());
        QVERIFY(!w->tbDeflectionShow->isChecked());
        QVERIFY(!w->NDeflectionShow->isChecked());
        QCOMPARE(w->NDeflectionShow->text(), QString("Эпюра прогибов"));
    }

    // Three steps share one window. The plain selection picks 33 with the warning, the exact
    // option then picks 36 with no message, and a manual check of 33 reports it failing.
    void selectionWarnsWhenOnlyTheExactDeflectionFails()
    {
        const Shown plain = runCommand([this] { w->CalcElement->trigger(); });
        QCOMPARE(section(), QString("33"));
        QCOMPARE(plain.messages.size(), 1);
        QVERIFY2(plain.messages.value(0).contains(Warning), qPrintable(plain.messages.value(0)));
        QVERIFY(w->Con->toPlainText().contains(Warning));
        QVERIFY(plain.report.contains("Прогиб балки составляет 35,02 мм или 1/257 пролета."));

        // The checkbox stays checked for the later commands of this slot.
        w->cbExactDeflection->click();
        const Shown exact = runCommand([this] { w->CalcElement->trigger(); });
        QCOMPARE(section(), QString("36"));
        QVERIFY2(exact.messages.isEmpty(), qPrintable(exact.messages.join('\n')));
        QVERIFY(exact.report.contains("Прогиб балки составляет 26,86 мм или 1/335 пролета.\n\tТочный прогиб:"));

        // A check of the failing profile by the exact deflection: reported as failing, no warning, and
        // the message names the failing check with its value and limit.
        w->cmbCheckEl->showPopup();
        w->cmbCheckEl->hidePopup();
        w->cmbCheckEl->setCurrentText("33");
        const Shown checked = runCommand([this] { w->btCheckEl->click(); });
        QVERIFY(checked.report.contains("Профиль 33 НЕ ПРОХОДИТ..."));
        QCOMPARE(checked.messages.size(), 1);
        QVERIFY2(checked.messages[0].startsWith("33 НЕ ПРОХОДИТ. Не выполняются проверки:\n4. Прогиб точный:") &&
                     checked.messages[0].contains("L/246 ≥ L/250 = 36,00 мм — не выполняется") &&
                     !checked.messages[0].contains("1. Прочность"),
                 qPrintable(checked.messages[0]));
    }

    void ownWeightChangesTheSelectionAndIsReported()
    {
        w->cbSelfWeight->click();
        const Shown shown = runCommand([this] { w->CalcElement->trigger(); });
        QCOMPARE(section(), QString("36"));
        QVERIFY2(shown.report.contains("Собственный вес балки: g=1,05*9,80665E-3*q=0,50 кН/м при q=48,60 кг/м"),
                 qPrintable(shown.report));
    }

    void weldedSectionWarnsToo()
    {
        // 200×10 flanges and a 285×6 web: Jx 9863 cm⁴ lies between the 9585 cm⁴ the estimate needs
        // for 1/250 and the 9984 cm⁴ the exact deflection needs.
        w->edHw->setText("285");
        const Shown shown = runCommand([this] { w->btCalcSvarn->click(); });
        QVERIFY(!shown.report.isEmpty());
        // A ratio is span over deflection, so Exact.Ratio ≤ 250 means the exact deflection exceeds
        // span/250, while EstimateRatio > 250 means the estimate passes. The message count is
        // compared first, so a mismatch is reported before QVERIFY demands that this welded
        // section really falls in that case.
        const bool exactFails = w->Section.Exact.Ratio <= 250 && w->Section.EstimateRatio > 250;
        QCOMPARE(shown.messages.size(), exactFails ? 1 : 0);
        QVERIFY(exactFails);
    }

    void deflectionBandShowsTheCurrentSection()
    {
        // The height before the band is shown; turning the band on must not shrink the paint box.
        const int before = w->pbUP->height();
        // The tool button and the NDeflectionShow action must stay in step.
        w->tbDeflectionShow->click();
        QVERIFY(w->NDeflectionShow->isChecked());
        QVERIFY(drawingHasText("Прогиб: нет текущего сечения"));
        QVERIFY(w->pbUP->height() >= paintBoxHeight(1, w->model().View.QScale, w->model().View.MScale, true));
        QVERIFY(w->pbUP->height() >= before);

        runCommand([this] { w->CalcElement->trigger(); });
        // After a selection the band uses the Jx of the current section; before it, the drawing
        // says there is no current section.
        QCOMPARE(w->drawingView().deflection.jx, 9840.0);
        QVERIFY(drawingHasText("Max[4500]=36,53мм = 1/246"));
        QVERIFY(drawingHasText("Допустимый 1/250 = 36,00мм"));

        // Switching off through the action must also uncheck the tool button, remove the band text
        // and set jx back to zero.
        w->NDeflectionShow->trigger();
        QVERIFY(!w->tbDeflectionShow->isChecked());
        QVERIFY(!drawingHasText("Max[4500]=36,53мм"));
        QCOMPARE(w->drawingView().deflection.jx, 0.0); // off, the picture is the specified one
    }
};

int main(int argc, char* argv[])
{
    // Set before QApplication is constructed, so the expected strings with decimal commas such as
    // 36,53 match the output.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    // The offscreen platform is used only when the caller has not chosen a platform, so the test
    // runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DeflectionWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DeflectionWindowTest.moc"
