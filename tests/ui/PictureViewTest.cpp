// The picture pane driven as a user drives it: scale track bars, the fit, scaling keys, panning,
// the read-out under the pointer, the input-pane toggle and the picture export. Runs headless with
// a comma as the decimal separator.

#include "ColorForm.h"
#include "ColorSwatch.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "PainterReplay.h"
#include "ShownMainWindow.h"
#include "ViewControl.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace ferun;
using namespace ferun::testing_ui;

// Drives the main window's picture pane through its public widgets and handlers and checks the
// scales, picture size, status-bar read-out, scroll positions and exported images that result.
// Each test starts from a freshly shown window made in init and a new temporary directory for
// exported files; cleanup destroys the window. The private helpers drive the window the way its
// controls do: analyseForce fills the force grid and runs the analysis, sendMouse calls the
// picture's mouse handlers directly, and savePicture and pickColour answer the modal dialogs the
// commands open, through answerModalDialogs.
class PictureViewTest : public QObject {
    Q_OBJECT

private:
    // The window under test, recreated by init for every test function and every data row.
    std::unique_ptr<TMainForm> w;
    // Holds exported images; replacing it in the next init removes the previous directory.
    std::unique_ptr<QTemporaryDir> dir;

    // The visible part of the scroll box; the fit and the export are both measured against this
    // size, not the scroll box's outer size.
    QSize client() const { return w->ScrollBoxImage->viewport()->size(); }
    // Takes the console's last line and drops everything up to the first "] - ", so tests compare
    // only the message text.
    QString lastConsoleMessage() const { return w->Con->toPlainText().split('\n').last().section("] - ", 1); }

    // One force of `value` kN at `x` mm, read and analysed as the set button does it.
    void analyseForce(const QString& value, const QString& x)
    {
        // A single force row, so the analysis sees only the force entered below.
        w->updnFCount->setPosition(1);
        // Column 1 holds the force value and column 2 its position, both as text, so the window
        // parses "-12,5" with the comma locale set in main.
        w->sgFData->setCell(1, 1, value);
        w->sgFData->setCell(2, 1, x);
        // The set button copies the grid into the model; RunExecute then analyses it, and CalcDone
        // confirms the analysis finished.
        w->btFDataSet->click();
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
    }
    // Gives the view a fixed size so the fit's arithmetic can be checked.
    void setViewSize(int width, int height)
    {
        // A fixed size stops the layout from resizing the scroll box, and processEvents lets the
        // new size reach the viewport before the fit reads it.
        w->ScrollBoxImage->setFixedSize(width, height);
        QApplication::processEvents();
    }
    // Calls the picture's handlers directly instead of posting events, so the pan is tested
    // without a window system moving the pointer.
    static void sendMouse(TMainForm* form, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // A move reports no button of its own, while press and release report the left button;
        // `buttons` says separately which buttons are held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // The global position is mapped from the picture widget, so it follows the picture as it
        // scrolls.
        QMouseEvent event(type, at, form->pbUP->mapToGlobal(at), button, buttons, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            form->pbUPMouseDown(&event);
        else if (type == QEvent::MouseMove)
            form->pbUPMouseMove(&event);
        else
            form->pbUPMouseUp(&event);
    }
    // Saves the picture through the dialog, checking the dialog's texts.
    void savePicture(const QString& path)
    {
        // Any modal that is not the file dialog is closed without an answer, so the export cannot
        // block the test.
        answerModalDialogs(
            [this] { w->SaveResExecute(); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog) {
                    modal->close();
                    return;
                }
                // The dialog's title, filters, default suffix and proposed name are part of what
                // the export command is expected to show.
                QCOMPARE(dialog->windowTitle(), QString("Сохранение эпюр и расчетной схемы"));
                QCOMPARE(dialog->nameFilters(), QStringList({"Файлы рисунка (*.jpg)", "Все файлы (*.*)"}));
                // With "jpg" as the default suffix, a typed name without an extension, like
                // "lower" in the export test, is saved as "lower.jpg".
                QCOMPARE(dialog->defaultSuffix(), QString("jpg"));
                QCOMPARE(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), QString("picture"));
                acceptTypedFile(dialog, path);
            });
    }

    // Opens the colour picker for one swatch and sets the colour in its dialog; exactly one dialog
    // must appear per pick.
    void pickColour(QWidget* swatch, const QColor& colour)
    {
        const int answered = answerModalDialogs([&] { w->ColorForm->PickColor(swatch); },
                                                [&](QWidget* modal) {
                                                    auto* dialog = qobject_cast<QColorDialog*>(modal);
                                                    QVERIFY(dialog);
                                                    dialog->setCurrentColor(colour);
                                                    dialog->accept();
                                                });
        QCOMPARE(answered, 1);
    }

private slots:
    void init()
    {
        // A fresh directory per test, so files left by one export cannot make a later test pass.
        dir = std::make_unique<QTemporaryDir>();
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    void scaleTrackBarsSizeThePicture()
    {
        // At scales of 50 and 50 the picture is 270 px high; the low-view fit below expects the
        // same height.
        w->trbrQScaleCh->setValue(50);
        w->trbrMScaleCh->setValue(50);
        QCOMPARE(w->pbUP->height(), 270);
        QCOMPARE(w->trbrQScaleCh->selEnd(), 50);

        // With three distributed loads and scales of 100 and 150 the picture is expected to grow
        // to 486 px.
        w->model().QCount = 3;
        w->trbrQScaleCh->setValue(100);
        w->trbrMScaleCh->setValue(150);
        QCOMPARE(w->model().View.QScale, 100);
        QCOMPARE(w->model().View.MScale, 150);
        QCOMPARE(w->pbUP->height(), 486);
        QCOMPARE(w->trbrQScaleCh->selEnd(), 100);
        QCOMPARE(w->trbrMScaleCh->selEnd(), 150);
        // The M track bar's maximum is 2000, so a request for 5000 reaches the model as 2000.
        w->trbrMScaleCh->setValue(5000); // clamped by the track bar
        QCOMPARE(w->model().View.MScale, 2000);

        w->trbrImageWidth->setValue(2345);
        QCOMPARE(w->pbUP->width(), 2345);
        QCOMPARE(w->drawingView().width, 2345);
        // For the width bar the selection end marks the scroll box's width, not the picture's
        // width.
        QCOMPARE(w->trbrImageWidth->selEnd(), w->ScrollBoxImage->width());
    }

    void fitSharesTheViewAndKeepsThePictureWhole()
    {
        // The fit divides the viewport height less 170 px between the two diagrams: a viewport 630
        // px high, for example, gives (630 - 170) / 2 = 230 for both the Q and the M scale.
        setViewSize(900, 650);
        w->ZoomAllExecute();
        const QSize view = client();
        const int h = (view.height() - 170) / 2;
        QCOMPARE(w->model().View.QScale, h);
        QCOMPARE(w->model().View.MScale, h);
        // The fitted picture fills the viewport exactly, and the width track bar follows the
        // viewport's width.
        QCOMPARE(w->pbUP->size(), view);
        QCOMPARE(w->trbrImageWidth->value(), view.width());

        // A low view: both scales go to 50 and the picture keeps the height its diagrams need.
        for (int before : {100, 50}) {
            // Starting from 100 and from 50 checks that the fit drops the scales to 50 in a 200-px
            // view, whether or not they change.
            w->trbrQScaleCh->setValue(before);
            w->trbrMScaleCh->setValue(before);
            setViewSize(900, 200);
            w->ZoomAllExecute();
            // The floor of 50 keeps the picture at the 270 px of the 50/50 case, taller than the
            // view.
            QCOMPARE(w->model().View.QScale, 50);
            QCOMPARE(w->pbUP->height(), 270);
            setViewSize(900, 650);
        }

        // A narrow view: never narrower than the X track bar's 500, whether or not it moves.
        for (int before : {1000, 500}) {
            // Both starting widths have to end at 500 in a 400-px view, so the floor holds whether
            // or not the track bar moves.
            w->trbrImageWidth->setValue(before);
            setViewSize(400, 650);
            w->ZoomAllExecute();
            QCOMPARE(w->trbrImageWidth->value(), 500);
            QCOMPARE(w->pbUP->width(), 500);
            setViewSize(900, 650);
        }

        // Thirty distributed loads in a 700-px view: the lower diagrams stay reachable.
        w->model().QCount = 30;
        setViewSize(900, 700);
        // FormResize is called directly to refit after the load count changes.
        w->FormResize();
        // The picture takes the height paintBoxHeight gives for 30 loads at scales of 50 and 50,
        // which is taller than the view here, so the vertical scroll bar must get a range.
        QCOMPARE(w->pbUP->height(), paintBoxHeight(30, 50, 50));
        QVERIFY(w->ScrollBoxImage->verticalScrollBar()->maximum() > 0);
    }

    void resizingTheWindowFitsThePicture()
    {
        for (const QSize size : {QSize(1100, 760), QSize(1300, 900)}) {
            // The window resizes through the event loop, so QTRY_COMPARE waits until the picture
            // has been refitted to the new viewport.
            w->resize(size);
            QTRY_COMPARE(w->pbUP->size(), client());
            QCOMPARE(w->model().View.QScale, (client().height() - 170) / 2);
            // A fitted picture is never wider than the viewport, so no horizontal scrolling is
            // left.
            QVERIFY(w->ScrollBoxImage->horizontalScrollBar()->maximum() == 0);
        }
    }

    void viewTogglesReachTheDrawing()
    {
        const auto toggles = [this] {
            const ViewToggles t = w->drawingView().toggles;
            // The order matches the order of the actions in `items` below, so index i pairs each
            // action with its own flag.
            return QList<bool>{t.FShow, t.MShow, t.QShow, t.NumberShow, t.GridShow, t.MApproxShow};
        };
        QCOMPARE(toggles(), (QList<bool>{true, true, true, false, true, false}));
        QAction* items[] = {w->NFShow, w->NMShow, w->NQShow, w->NNumberShow, w->NGridShow, w->NMApproxShow};
        // Each action must flip its own flag and leave the other five untouched; the whole list is
        // compared after every trigger.
        for (int i = 0; i < 6; ++i) {
            QList<bool> expected = toggles();
            expected[i] = !expected[i];
            items[i]->trigger();
            QCOMPARE(toggles(), expected);
        }
    }

    void chosenColoursRecolourThePicture()
    {
        w->NColors->trigger();
        QVERIFY(w->ColorForm->isVisible());
        // The default background before any colour is picked.
        QCOMPARE(w->backgroundColor(), QColor(255, 255, 225));
        pickColour(w->ColorForm->pCLRepQ, QColor(0, 128, 255));
        pickColour(w->ColorForm->pCLRepM, QColor(10, 20, 30));
        pickColour(w->ColorForm->pCLRMain, QColor(90, 60, 30));
        pickColour(w->ColorForm->pCLRBackground, QColor(200, 220, 240));
        QCOMPARE(w->model().View.QColor, (TColor{0, 128, 255}));
        QCOMPARE(w->model().View.MColor, (TColor{10, 20, 30}));
        QCOMPARE(w->model().View.MainColor, (TColor{90, 60, 30}));
        QCOMPARE(w->backgroundColor(), QColor(200, 220, 240));

        // The view shows the new background at once, and the next export carries it.
        const QImage shown = w->ScrollBoxImage->viewport()->grab().toImage();
        // The pixel three in from the bottom-right corner is taken as background.
        QCOMPARE(QColor(shown.pixel(shown.width() - 3, shown.height() - 3)), QColor(200, 220, 240));
        const QString path = dir->filePath("coloured.jpg");
        savePicture(path);
        const QImage saved(path);
        const QRgb corner = saved.pixel(saved.width() - 3, saved.height() - 3);
        // JPEG compression shifts colours slightly, so the saved corner may differ from 200, 220,
        // 240 by a summed channel difference of less than 8.
        QVERIFY(qAbs(qRed(corner) - 200) + qAbs(qGreen(corner) - 220) + qAbs(qBlue(corner) - 240) < 8);
        // Beam line: main colour.
        const QRgb beam = saved.pixel(300, 50);
        // The beam line is thin, so compression blends it more with the background; the wider
        // tolerance of 24 allows for that.
        QVERIFY2(qAbs(qRed(beam) - 90) + qAbs(qGreen(beam) - 60) + qAbs(qBlue(beam) - 30) < 24,
                 qPrintable(QColor(beam).name()));
    }

    void scalingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("focus");
        // From Q 60, M 100, width 1000.
        QTest::addRow("ctrl+pgup clamps at 50") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 50 << 100 << 1000
                                                << "list";
        QTest::addRow("ctrl+alt+pgdn moves Q only")
            << int(Qt::Key_PageDown) << int(Qt::ControlModifier | Qt::AltModifier) << 85 << 100 << 1000 << "list";
        QTest::addRow("alt+pgup") << int(Qt::Key_PageUp) << int(Qt::AltModifier) << 60 << 75 << 1000 << "list";
        QTest::addRow("alt+shift+pgdn moves M only")
            << int(Qt::Key_PageDown) << int(Qt::AltModifier | Qt::ShiftModifier) << 60 << 125 << 1000 << "list";
        QTest::addRow("shift+pgdn") << int(Qt::Key_PageDown) << int(Qt::ShiftModifier) << 60 << 100 << 1050 << "list";
        QTest::addRow("shift+pgup") << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << 60 << 100 << 950 << "list";
        // Page Down without a modifier must leave all three values alone.
        QTest::addRow("pgdn alone") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 60 << 100 << 1000 << "list";
        // A focused track bar must not add its own page step to the key's step, nor move for another scale.
        QTest::addRow("ctrl+pgdn on the Q bar") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 85 << 100
                                                << 1000 << "Q bar";
        QTest::addRow("alt+pgup on the Q bar") << int(Qt::Key_PageUp) << int(Qt::AltModifier) << 60 << 75 << 1000
                                               << "Q bar";
        QTest::addRow("alt+pgdn on the M bar") << int(Qt::Key_PageDown) << int(Qt::AltModifier) << 60 << 125 << 1000
                                               << "M bar";
        QTest::addRow("shift+pgup on the width bar")
            << int(Qt::Key_PageUp) << int(Qt::ShiftModifier) << 60 << 100 << 950 << "width bar";
    }
    void scalingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Every row starts from Q 60, M 100 and a width of 1000, the values the expected columns
        // are reckoned from.
        w->trbrQScaleCh->setValue(60);
        w->trbrMScaleCh->setValue(100);
        w->trbrImageWidth->setValue(1000);
        QFETCH(QString, focus);
        // Typed into the parameter list, which does not take these keys, or into a track bar, which
        // does: the window must act once.
        QWidget* target = focus == "Q bar"       ? static_cast<QWidget*>(w->trbrQScaleCh)
                          : focus == "M bar"     ? w->trbrMScaleCh
                          : focus == "width bar" ? w->trbrImageWidth
                                                 : static_cast<QWidget*>(w->lvParameter);
        // In the parameter list the window alone handles the keys; on a focused track bar, a value
        // of 85 rather than a doubled step shows the key was handled once.
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(w->trbrQScaleCh->value(), "q");
        QTEST(w->trbrMScaleCh->value(), "m");
        QTEST(w->trbrImageWidth->value(), "width");
        // The picture's width must follow the width track bar.
        QTEST(w->pbUP->width(), "width");
    }

    // The button's tooltip, shown under the pointer, would stay there after the pane has moved the
    // button away.
    void f2LeavesNoStaleTooltip()
    {
        // The tooltip is brought up by hovering over the pane button, while another widget has the
        // keyboard focus.
        w->sgQData->setFocus();
        QTest::mouseMove(w->btHidePageControl, w->btHidePageControl->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // A hidden pane keeps a width of 1.
        QCOMPARE(w->PageControl->width(), 1);
        QTRY_VERIFY(!QToolTip::isVisible());
        // Waiting 800 ms checks that the tooltip does not come back once the pointer has been left
        // over a different place.
        QTest::qWait(800);
        QVERIFY(!QToolTip::isVisible());
        // The second F2 shows the pane again, as the test found it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    }

    void f2HidesAndShowsTheInputPane()
    {
        const int shown = w->PageControl->width();
        // The pane starts wider than its hidden width of 1, so the restored width can be told
        // apart.
        QVERIFY(shown >= 3);
        w->sgQData->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QCOMPARE(w->PageControl->width(), 1);
        QCOMPARE(w->btHidePageControl->text(), QString(">>"));
        // Shift+F2 restores the pane to exactly the width it had before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(w->PageControl->width(), shown);
        QCOMPARE(w->btHidePageControl->text(), QString("<<"));
    }

    void readoutFollowsThePointer_data()
    {
        QTest::addColumn<int>("mouseX");
        QTest::addColumn<bool>("analysed");
        QTest::addColumn<QString>("text");
        // Points left of the left support read X=0 and points right of the right support read
        // X=6000: the read-out clamps to the beam.
        QTest::addRow("left support") << 120 << false << "X=0 мм; Q(x)= 0,00 кН; M(x)= 0,00 кН*м";
        QTest::addRow("left of the beam") << 10 << false << "X=0 мм; Q(x)= 0,00 кН; M(x)= 0,00 кН*м";
        QTest::addRow("right support") << 960 << false << "X=6000 мм; Q(x)= 0,00 кН; M(x)= 0,00 кН*м";
        QTest::addRow("right of the beam") << 995 << false << "X=6000 мм; Q(x)= 0,00 кН; M(x)= 0,00 кН*м";
        // The supports sit at 120 and 960 px, so 330 px is 210/840 of the span, X=1500. A 30 kN
        // force at 3000 mm gives reactions of 15 kN each, so Q=15 kN and M=15 × 1,5 = 22,5 kN*m.
        QTest::addRow("quarter span") << 330 << true << "X=1500 мм; Q(x)= 15,00 кН; M(x)= 22,50 кН*м";
        // 540 px is 420/840 of the span, X=3000; just right of the force Q is -15 kN, and M peaks
        // at 15 × 3 = 45 kN*m.
        QTest::addRow("under the load") << 540 << true << "X=3000 мм; Q(x)= -15,00 кН; M(x)= 45,00 кН*м";
    }
    void readoutFollowsThePointer()
    {
        QFETCH(int, mouseX);
        QFETCH(bool, analysed);
        // Hiding the input pane widens the view past 1000 px, so the whole 1000-px picture fits
        // and pixel positions map onto the beam as the data rows expect.
        w->btHidePageControlClick(); // room for the whole 1000-px picture in the view
        w->trbrImageWidth->setValue(1000);
        // The picture is resized directly as well, so its width is exactly 1000 px when the
        // pointer moves.
        w->pbUP->resize(1000, w->pbUP->height());
        QApplication::processEvents();
        QVERIFY(client().width() > 1000);
        if (analysed)
            analyseForce("30", "3000");
        // The read-out is updated by the pointer's move, and its text, with comma decimals,
        // appears on the status bar.
        QTest::mouseMove(w->pbUP, QPoint(mouseX, 20));
        QTEST(w->stBar->currentMessage(), "text");
    }

    void draggingPansTheView()
    {
        // A 4000-px width and a Q scale of 2000 make the picture larger than the view in both
        // directions, so both scroll bars have room to move.
        w->trbrImageWidth->setValue(4000);
        w->trbrQScaleCh->setValue(2000);
        QScrollBar* h = w->ScrollBoxImage->horizontalScrollBar();
        QScrollBar* v = w->ScrollBoxImage->verticalScrollBar();
        h->setValue(1000);
        v->setValue(500);
        sendMouse(w.get(), QEvent::MouseButtonPress, {1500, 700}, Qt::LeftButton);
        // A press with the left button starts the pan and sets an override cursor.
        QVERIFY(QApplication::overrideCursor());
        sendMouse(w.get(), QEvent::MouseMove, {1400, 650}, Qt::LeftButton);
        // Moving the pointer 100 px left and 50 px up scrolls the view 100 px right and 50 px
        // down: the picture follows the pointer.
        QCOMPARE(h->value(), 1100);
        QCOMPARE(v->value(), 550);
        // A move with no button held only updates the read-out and leaves the scroll bars where
        // they were.
        sendMouse(w.get(), QEvent::MouseMove, {1600, 800}, Qt::NoButton); // no button: read-out only
        QCOMPARE(h->value(), 1100);
        sendMouse(w.get(), QEvent::MouseMove, {1600, 800}, Qt::LeftButton);
        QCOMPARE(h->value(), 1000);
        QCOMPARE(v->value(), 450);
        sendMouse(w.get(), QEvent::MouseButtonRelease, {1600, 800}, Qt::NoButton);
        // The release ends the pan and removes the override cursor.
        QVERIFY(!QApplication::overrideCursor());
    }

    void paintForgetsADiagramItDidNotDraw()
    {
        analyseForce("30", "3000");
        // An analysis with a force leaves the Q diagram ready, and a paint that draws it keeps the
        // flag set.
        QVERIFY(w->model().Results.QDiagramReady);
        w->pbUP->grab();
        QVERIFY(w->model().Results.QDiagramReady);
        // With both Q extremes at zero there is no Q diagram to draw, and the next paint must
        // clear the flag.
        w->model().Results.QMax.Value = w->model().Results.QMin.Value = 0; // as for loads that cancel
        w->pbUP->grab();
        QVERIFY(!w->model().Results.QDiagramReady);
    }

    // The window keeps the picture's primitives between paints: whatever changes the model or the
    // view, the next paint shows what a fresh drawing shows.
    void thePictureFollowsEveryChange()
    {
        // The grab is converted to RGB32 before it is compared with a fresh render of the same
        // model, view, background and rectangle.
        const auto shownIsFresh = [this] {
            const QImage shown = w->pbUP->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = renderPictureRegion(w->model(), w->drawingView(), w->backgroundColor(), w->pbUP->rect());
            return shown == fresh;
        };
        analyseForce("30", "3000");
        QVERIFY(shownIsFresh());
        const QImage before = w->pbUP->grab().toImage();

        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"another force, analysed", [this] { analyseForce("-12,5", "1000"); }},
            {"a colour set in the model", [this] { w->model().View.MColor = TColor{0, 160, 0}; }},
            {"a result changed in place", [this] { w->model().Results.MMax.X += 500; }},
            {"the printed decimals", [this] { w->model().Params.NumFormat = "%1.0f"; }},
            {"a view toggle", [this] { w->NNumberShow->trigger(); }},
            {"the M scale", [this] { w->trbrMScaleCh->setValue(120); }},
            {"the picture's width", [this] { w->trbrImageWidth->setValue(1500); }},
        };
        // Each change must make the shown picture match a fresh drawing, and must also alter it,
        // so a paint that ignored the change would fail one check or the other.
        for (const auto& [what, change] : changes) {
            const QImage previous = w->pbUP->grab().toImage();
            change();
            QApplication::processEvents();
            QVERIFY2(shownIsFresh(), what);
            // A change that left the picture as it was would show that the change never reached
            // the drawing.
            QVERIFY2(w->pbUP->grab().toImage() != previous, what);
        }
        QVERIFY(w->pbUP->grab().toImage() != before);
    }

    void exportWritesTheVisibleView()
    {
        analyseForce("30", "3000");
        // A small view with a 2000-px picture and a Q scale of 1000 forces both scroll bars, so
        // the visible part differs from the picture's top.
        setViewSize(700, 400);
        w->trbrImageWidth->setValue(2000);
        w->trbrQScaleCh->setValue(1000);
        const QString path = dir->filePath("lower");
        // The scroll bars take their room only once events are processed, so the vertical maximum
        // is read after that.
        QApplication::processEvents(); // the scroll bars take their room
        w->ScrollBoxImage->verticalScrollBar()->setValue(w->ScrollBoxImage->verticalScrollBar()->maximum());
        QVERIFY(w->ScrollBoxImage->verticalScrollBar()->value() > 0);
        savePicture(path);
        // The name was typed without an extension; the file dialog's default suffix adds ".jpg",
        // and the console reports the full name.
        QCOMPARE(lastConsoleMessage(), QString("Рисунок сохранен в файл %1.jpg").arg(path));
        const QImage saved(path + ".jpg");
        // The export is the size of the viewport, not of the whole picture.
        QCOMPARE(saved.size(), client());
        // The view shows the lower part: the picture is grabbed from the screen and compared.
        const QImage shown = w->ScrollBoxImage->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), saved.size());
        qint64 difference = 0;
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x) {
                const QRgb a = saved.pixel(x, y), b = shown.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        // The average per-pixel difference, summed over the three channels, must stay under 2,
        // which allows for JPEG loss but not for a different part of the picture.
        QVERIFY2(difference / (saved.width() * saved.height()) < 2, qPrintable(QString::number(difference)));

        // Saving onto an existing file replaces it without a question; a failed save says so.
        w->ScrollBoxImage->verticalScrollBar()->setValue(0);
        // Saving the top of the picture over the same file gives a different image of the same
        // size.
        savePicture(path + ".jpg");
        QCOMPARE(QImage(path + ".jpg").size(), client());
        QVERIFY(QImage(path + ".jpg") != saved);
        // A file in a directory that does not exist cannot be written; the console message names
        // it and no file is left behind.
        const QString absent = dir->filePath("absent/picture.jpg");
        savePicture(absent);
        QVERIFY2(lastConsoleMessage().startsWith(QString("Рисунок %1 не сохранен: ").arg(absent)),
                 qPrintable(lastConsoleMessage()));
        QVERIFY(!QFileInfo::exists(absent));
    }
};

// A custom main sets the locale and platform before QApplication is constructed, which QTEST_MAIN
// would not allow.
int main(int argc, char* argv[])
{
    // The Russian locale gives the comma decimals that the read-out texts and typed force values
    // rely on.
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    // Headless runs use the offscreen platform, unless a platform was already chosen in the
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PictureViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PictureViewTest.moc"
