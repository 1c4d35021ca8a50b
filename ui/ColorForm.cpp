/*
 * Builds the colour window as four label-and-swatch rows placed at fixed pixels and wires each
 * swatch's click to PickColor. PickColor runs ColorDLG modally, stores the result in the swatch
 * and emits colorChosen; swatchColor reads a swatch's colour back. On each show the window is
 * centred and focus goes to the background swatch.
 */
#include "ColorForm.h"

#include "ColorSwatch.h"
#include "PainterReplay.h"
#include "WindowPlacement.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>

namespace ferun {

namespace {

// The client area is 128 × 96; swatches fill the right-hand strip from x 84 to 84 + 44 = 128, and
// labels fill 0 to 84.
constexpr int ClientWidth = 128;
constexpr int ClientHeight = 96;
constexpr int SwatchLeft = 84;
constexpr int SwatchWidth = 44;

} // namespace

TColorForm::TColorForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Выбор цвета");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(ClientWidth, ClientHeight);
    // The main window's letter height, condensed: the labels must fit left of the swatches.
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(11);
    setFont(font);

    // Each row's label is made as wide as the gap left of the swatch and made its buddy; the new
    // swatch is returned so the constructor can keep it in a member.
    auto addRow = [this](int labelTop, const QString& text, int swatchTop, int swatchHeight, const QColor& color) {
        auto* swatch = new ColorSwatch(color, this);
        swatch->setGeometry(SwatchLeft, swatchTop, SwatchWidth, swatchHeight);
        auto* label = new QLabel(text, this);
        label->setGeometry(0, labelTop, SwatchLeft, label->sizeHint().height());
        label->setBuddy(swatch);
        // With `this` as context the connection ends when the form is destroyed; the captured
        // swatch is passed to PickColor, which checks it again.
        connect(swatch, &ColorSwatch::clicked, this, [this, swatch] { PickColor(swatch); });
        return swatch;
    };
    // The colours the view starts with; the background is the system's tooltip colour.
    const TViewState start;
    // The swatches stack with no gaps: 0–21, 21–46, 46–71 and 71–96, the last ending at
    // ClientHeight; the labels start every 24 pixels from 8.
    pCLRBackground = addRow(8, "Цвет фона", 0, 21, toQColor(InfoBackground));
    pCLRepQ = addRow(32, "Цвет эпюры Q", 21, 25, toQColor(start.QColor));
    pCLRepM = addRow(56, "Цвет  эпюры M", 46, 25, toQColor(start.MColor));
    pCLRMain = addRow(80, "Основной цвет", 71, 25, toQColor(start.MainColor));

    ColorDLG = new QColorDialog(this);
    // The dialog is Qt's own widget rather than the platform's, so it behaves the same on every
    // system and in offscreen tests.
    ColorDLG->setOption(QColorDialog::DontUseNativeDialog);
}

void TColorForm::PickColor(QWidget* sender)
{
    auto* swatch = qobject_cast<ColorSwatch*>(sender);
    // Rejects a null sender, non-swatches and swatches that belong to another form.
    if (!swatch || swatch->parentWidget() != this)
        return;
    ColorDLG->setCurrentColor(swatch->color());
    // exec() blocks until OK or Cancel; on Cancel the swatch keeps its old colour and no signal is
    // sent.
    if (ColorDLG->exec() != QDialog::Accepted)
        return;
    const QColor chosen = ColorDLG->selectedColor();
    swatch->setColor(chosen);
    // The swatch is updated before the signal, so a slot that calls swatchColor on it already sees
    // the new colour.
    emit colorChosen(swatch, chosen);
}

QColor TColorForm::swatchColor(const QWidget* swatch)
{
    const auto* colorSwatch = qobject_cast<const ColorSwatch*>(swatch);
    // qobject_cast yields null for a null pointer or another widget type, and both give an invalid
    // QColor.
    return colorSwatch ? colorSwatch->color() : QColor();
}

void TColorForm::showEvent(QShowEvent* event)
{
    // Centring happens before the base class shows the window, and focus is set only after it is
    // shown.
    centreOnScreen(this, event);
    QDialog::showEvent(event);
    pCLRBackground->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace ferun
