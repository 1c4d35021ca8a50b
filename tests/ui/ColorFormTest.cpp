/*
 * Checks the colour-choosing form through its four swatches: window size and flags, the row
 * layout, picking a colour through the form's own colour dialog, focus and tab order, and closing
 * that only hides. swatches() gives the rows in order, showForm() exposes and activates a form,
 * and ColorDialogAnswer runs PickColor under answerModalDialogs, answering the colour dialog with
 * a set colour or cancelling it. Tests that show a form a second time first hand activation back
 * to an owning main window with returnToMainWindow(). Each test builds its own form, so a colour
 * picked in one never reaches another.
 */
#include "ColorForm.h"
#include "ColorSwatch.h"
#include "ModalDialogs.h"

#include <QColorDialog>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <array>

using ferun::ColorSwatch;
using ferun::TColorForm;
using namespace ferun::testing_ui;

namespace {

// The swatches in row order, top to bottom.
std::array<ColorSwatch*, 4> swatches(const TColorForm& form)
{
    // The order matches rows_data, so a row number indexes it directly: index 0 is the background
    // swatch at y 0, index 3 the main one at y 71.
    return {form.pCLRBackground, form.pCLRepQ, form.pCLRepM, form.pCLRMain};
}

// Finds the label naming a swatch through its buddy, so the check does not depend on the order of
// children; nullptr when no label is bound to it, which rows() then fails on.
const QLabel* labelOf(const TColorForm& form, const QWidget* swatch)
{
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == swatch)
            return label;
    return nullptr;
}

// A failing QVERIFY here returns from this helper only: the test is marked failed but the caller
// goes on.
void showForm(TColorForm& form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // Waiting for activation, not just exposure, matters because the focus checks read
    // QApplication::focusWidget(), which needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// What a window manager does when the form hides: the main window becomes active again. (The
// offscreen platform leaves the hidden form as the focus window, and activating it again would then
// never reach the widgets.)
void returnToMainWindow(QWidget& mainWindow)
{
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
}

// Answers the colour dialog with `color` (OK), or cancels it when `color` is invalid; records the
// colour the dialog opened with.
struct ColorDialogAnswer {
    // The default QColor() is invalid, so an answer built without a colour cancels the dialog.
    explicit ColorDialogAnswer(const QColor& answer = QColor()) : color(answer) {}

    QColor color;
    QColor openedWith;
    // Added up over pickFor calls; the tests expect 1 after a single pick.
    int answered = 0;

    void pickFor(TColorForm& form, QWidget* swatch)
    {
        // What answerModalDialogs returns for this pick is added to `answered`.
        answered += answerModalDialogs([&] { form.PickColor(swatch); },
                                       [this](QWidget* modal) {
                                           auto* dialog = qobject_cast<QColorDialog*>(modal);
                                           if (!dialog) { // not the colour dialog: the checks will tell
                                               modal->close();
                                               return;
                                           }
                                           // Read before the colour is changed, so it is the
                                           // colour PickColor opened the dialog with.
                                           openedWith = dialog->currentColor();
                                           if (color.isValid()) {
                                               dialog->setCurrentColor(color);
                                               dialog->accept();
                                           } else {
                                               // (1, 2, 3) is none of the swatches' colours, so if
                                               // a later dialog opens on the swatch colour rather
                                               // than this, the browsed colour was not kept.
                                               dialog->setCurrentColor(QColor(1, 2, 3)); // browsed, then
                                               dialog->reject();                         // cancelled
                                           }
                                       });
    }
};

} // namespace

class ColorFormTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    // One data row per swatch, read by rows() through QFETCH.
    void rows_data();
    void rows();
    void showingCentresAndFocusesTheBackground();
    void pickedColorFillsTheSwatchAndIsAnnounced_data();
    void pickedColorFillsTheSwatchAndIsAnnounced();
    void cancelChangesNothing();
    void dialogOpensOnTheSwatchColor();
    void mouseAndKeysOpenTheDialog_data();
    void mouseAndKeysOpenTheDialog();
    void tabWalksTheSwatchesInOrder();
    void closingOnlyHides();
};

void ColorFormTest::window()
{
    TColorForm form;
    QCOMPARE(form.windowTitle(), QString("Выбор цвета"));
    // Fixed at 128 by 96: the swatch rectangles in rows_data end at exactly these edges (84 + 44 =
    // 128, 71 + 25 = 96).
    QCOMPARE(form.size(), QSize(128, 96));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.isModal());

    const Qt::WindowFlags flags = form.windowFlags();
    // Qt::WindowType_Mask keeps only the window type bits, so the hints set alongside do not
    // disturb the comparison with Qt::Dialog.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::CustomizeWindowHint); // without it a window manager adds the other buttons
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & (Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // One colour dialog, owned by the window.
    QCOMPARE(form.findChildren<QColorDialog*>().size(), 1);
    // The only QColorDialog found is ColorDLG, and its parent is the form.
    QCOMPARE(form.ColorDLG->parent(), &form);
}

void ColorFormTest::rows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("labelTop");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("swatchGeometry");
    QTest::addColumn<QColor>("initialColor");
    // The swatches stack without gaps: 21 high from y 0, then 25 each from 21, 46 and 71; the
    // label tops step by 24 from 8. The M label's double space is the text as the form shows it.
    QTest::newRow("background") << 0 << 8 << "Цвет фона" << QRect(84, 0, 44, 21) << QColor(255, 255, 225);
    QTest::newRow("Q") << 1 << 32 << "Цвет эпюры Q" << QRect(84, 21, 44, 25) << QColor(255, 0, 0);
    QTest::newRow("M") << 2 << 56 << "Цвет  эпюры M" << QRect(84, 46, 44, 25) << QColor(128, 0, 128);
    QTest::newRow("main") << 3 << 80 << "Основной цвет" << QRect(84, 71, 44, 25) << QColor(0, 0, 0);
}

void ColorFormTest::rows()
{
    QFETCH(int, row);
    QFETCH(int, labelTop);
    QFETCH(QString, text);
    QFETCH(QRect, swatchGeometry);
    QFETCH(QColor, initialColor);
    TColorForm form;
    ColorSwatch* swatch = swatches(form)[static_cast<std::size_t>(row)];
    QVERIFY(swatch);
    QCOMPARE(swatch->geometry(), swatchGeometry);
    QCOMPARE(swatch->frameShape(), QFrame::Panel);
    QCOMPARE(swatch->frameShadow(), QFrame::Sunken);
    QCOMPARE(swatch->lineWidth(), 2);
    // Masking with Qt::StrongFocus requires both tab and click focus; Qt::WheelFocus also passes,
    // as it contains those bits.
    QCOMPARE(swatch->focusPolicy() & Qt::StrongFocus, Qt::StrongFocus);
    QCOMPARE(TColorForm::swatchColor(swatch), initialColor);

    // The swatch shows its colour inside the bevel.
    const QImage shown = swatch->grab().toImage();
    // The centre pixel lies well inside the 2-pixel bevel, so it must be the swatch colour itself.
    QCOMPARE(shown.pixelColor(shown.rect().center()), initialColor);

    const QLabel* label = labelOf(form, swatch);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), QPoint(0, labelTop));
    // The whole text shows, left of the swatch.
    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(QString::number(label->sizeHint().width())));
    QVERIFY(label->geometry().right() < swatchGeometry.left());
    QVERIFY(label->geometry().bottom() < form.height());
}

void ColorFormTest::showingCentresAndFocusesTheBackground()
{
    // Owned by a main window, as in the program: hiding the form then hands the activation back to it.
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 300, 200);
    mainWindow.show();
    TColorForm form(&mainWindow);
    showForm(form);
    // availableGeometry() leaves out screen panels; a tolerance of 2 in Manhattan length allows
    // for rounding when halving odd sizes.
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    QVERIFY2(
        (form.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
        qPrintable(QString("%1,%2").arg(form.frameGeometry().center().x()).arg(form.frameGeometry().center().y())));
    // QTRY_COMPARE polls because focus arrives through activation events handled after show().
    QTRY_COMPARE(QApplication::focusWidget(), form.pCLRBackground);

    // Kept to compare with the swatch once it has lost focus.
    const QImage focused = form.pCLRBackground->grab().toImage();

    // Opened again after the focus moved on, it starts from the background swatch again.
    form.pCLRMain->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.pCLRMain);
    // The unfocused background swatch must draw differently, proving the focus is drawn at all.
    QVERIFY2(form.pCLRBackground->grab().toImage() != focused, "the focus does not show");
    // Moved to the corner so the next showing has to centre the form again rather than keep its
    // position.
    form.move(0, 0); // dragged aside by the user
    form.hide();
    returnToMainWindow(mainWindow);
    showForm(form);
    QTRY_COMPARE(QApplication::focusWidget(), form.pCLRBackground);
    QVERIFY((form.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void ColorFormTest::pickedColorFillsTheSwatchAndIsAnnounced_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < 4; ++row)
        QTest::addRow("row %d", row) << row;
}

void ColorFormTest::pickedColorFillsTheSwatchAndIsAnnounced()
{
    QFETCH(int, row);
    TColorForm form;
    const auto all = swatches(form);
    ColorSwatch* picked = all[static_cast<std::size_t>(row)];
    std::array<QColor, 4> before;
    for (std::size_t i = 0; i < all.size(); ++i)
        before[i] = all[i]->color();
    // Records each colorChosen emission with its arguments.
    QSignalSpy chosen(&form, &TColorForm::colorChosen);

    const QColor green(20, 160, 40);
    ColorDialogAnswer answer(green);
    answer.pickFor(form, picked);
    QCOMPARE(answer.answered, 1);

    QCOMPARE(TColorForm::swatchColor(picked), green);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] != picked)
            QCOMPARE(all[i]->color(), before[i]);
    QCOMPARE(chosen.size(), 1);
    // The signal carries the swatch first and the colour second.
    QCOMPARE(chosen.at(0).at(0).value<QWidget*>(), picked);
    QCOMPARE(chosen.at(0).at(1).value<QColor>(), green);
}

void ColorFormTest::cancelChangesNothing()
{
    TColorForm form;
    QSignalSpy chosen(&form, &TColorForm::colorChosen);
    ColorDialogAnswer cancel;
    cancel.pickFor(form, form.pCLRepQ);
    QCOMPARE(cancel.answered, 1);
    // (255, 0, 0) is the Q swatch's initial colour from rows_data.
    QCOMPARE(form.pCLRepQ->color(), QColor(255, 0, 0));
    QCOMPARE(chosen.size(), 0);
}

void ColorFormTest::dialogOpensOnTheSwatchColor()
{
    TColorForm form;
    // The swatch's own colour, not black and not another swatch's.
    ColorDialogAnswer first(QColor(0, 128, 255));
    first.pickFor(form, form.pCLRepQ);
    // Q opens on its own red and main on black, although blue was just picked for Q, so the dialog
    // follows the swatch, not the last choice.
    QCOMPARE(first.openedWith, QColor(255, 0, 0));
    ColorDialogAnswer other(QColor(200, 100, 0));
    other.pickFor(form, form.pCLRMain);
    QCOMPARE(other.openedWith, QColor(0, 0, 0));

    // Then the colour the swatch took.
    ColorDialogAnswer again(QColor(9, 9, 9));
    again.pickFor(form, form.pCLRepQ);
    QCOMPARE(again.openedWith, QColor(0, 128, 255));

    // A cancelled dialog gave nothing: what was browsed in it is not offered next time.
    ColorDialogAnswer cancel;
    cancel.pickFor(form, form.pCLRepM);
    // The colour after the cancel must equal what the dialog opened with, and the next dialog must
    // open on it too, not on the browsed (1, 2, 3).
    const QColor m = form.swatchColor(form.pCLRepM);
    QCOMPARE(cancel.openedWith, m);
    ColorDialogAnswer after(QColor(9, 9, 9));
    after.pickFor(form, form.pCLRepM);
    QCOMPARE(after.openedWith, m);
}

void ColorFormTest::mouseAndKeysOpenTheDialog_data()
{
    QTest::addColumn<int>("key"); // 0 for a left click
    QTest::addColumn<int>("dialogs");
    QTest::newRow("click") << 0 << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1;
    // A letter opens no dialog, so the swatch keeps its colour.
    QTest::newRow("a letter") << int(Qt::Key_A) << 0;
}

void ColorFormTest::mouseAndKeysOpenTheDialog()
{
    QFETCH(int, key);
    QFETCH(int, dialogs);
    TColorForm form;
    showForm(form);
    // The key is sent to this swatch, so it has to hold focus in a shown form.
    form.pCLRepM->setFocus();
    const QColor chosen(70, 80, 90);
    const int answered = answerModalDialogs(
        [&] {
            if (key == 0)
                QTest::mouseClick(form.pCLRepM, Qt::LeftButton, {}, form.pCLRepM->rect().center());
            else
                QTest::keyClick(form.pCLRepM, Qt::Key(key));
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->setCurrentColor(chosen);
            dialog->accept();
        });
    QCOMPARE(answered, dialogs);
    // Without a dialog the M swatch keeps its purple from rows_data.
    QCOMPARE(form.pCLRepM->color(), dialogs ? chosen : QColor(128, 0, 128));
    // Picking a colour leaves the form open.
    QVERIFY(form.isVisible());
}

void ColorFormTest::tabWalksTheSwatchesInOrder()
{
    TColorForm form;
    showForm(form);
    QTRY_COMPARE(QApplication::focusWidget(), form.pCLRBackground);
    // Four Tab presses walk Q, M and main, then wrap back to the background swatch.
    for (ColorSwatch* next : {form.pCLRepQ, form.pCLRepM, form.pCLRMain, form.pCLRBackground}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void ColorFormTest::closingOnlyHides()
{
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 300, 200);
    mainWindow.show();
    // The QPointer turns null if the form is deleted, so checking it after the close shows the
    // close did not destroy the form.
    QPointer<TColorForm> form = new TColorForm(&mainWindow);
    showForm(*form);
    ColorDialogAnswer answer(QColor(0, 90, 0));
    answer.pickFor(*form, form->pCLRMain);

    QVERIFY(form->close());
    // Delivers pending deferred deletions now, so a deleteLater() made by the close would already
    // have taken effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
    QVERIFY(!form->isVisible());

    returnToMainWindow(mainWindow);
    showForm(*form);
    // The picked colour and the untouched background survive hiding and showing again.
    QCOMPARE(form->pCLRMain->color(), QColor(0, 90, 0));
    QCOMPARE(form->pCLRBackground->color(), QColor(255, 255, 225));
    // Escape closes it the same way.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QVERIFY(form);
    // A deleted QObject leaves its parent's child list, so mainWindow's destructor does not delete
    // it again.
    delete form;
}

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(ColorFormTest)
#include "ColorFormTest.moc"
