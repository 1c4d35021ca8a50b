#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;

namespace ferun {

class ColorSwatch;

// The colour window: swatches for the picture's background, the Q and M diagrams and the main
// drawing colour. Clicking a swatch picks a new colour for it, which colorChosen hands to the main
// window to apply. The window is used non-modally and stays on top; closing it only hides it, so
// showing it again shows the colours chosen before.
class TColorForm : public QDialog {
    Q_OBJECT

public:
    explicit TColorForm(QWidget* parent = nullptr);

    ColorSwatch* pCLRBackground = nullptr;
    ColorSwatch* pCLRepQ = nullptr;
    ColorSwatch* pCLRepM = nullptr;
    ColorSwatch* pCLRMain = nullptr;
    QColorDialog* ColorDLG = nullptr;

    // Opens ColorDLG modally on the sender swatch's colour, so a small change starts from what is
    // drawn. On OK the sender swatch takes the chosen colour and colorChosen is emitted; on Cancel nothing
    // changes. A sender that is not one of the swatches is ignored.
    void PickColor(QWidget* sender);

    // The fill colour of a swatch; an invalid colour for any other widget.
    static QColor swatchColor(const QWidget* swatch);

signals:
    void colorChosen(QWidget* swatch, QColor color);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ferun
