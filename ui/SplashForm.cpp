/*
 * Builds the splash screen from two sunken, centred, bold labels stacked in a fixed-size frameless
 * window placed at the centre of the primary screen.
 */
#include "SplashForm.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace ferun {
namespace {

QLabel* sunkenText(const QString& text, const QColor& background, int pixelSize)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without auto-fill the Window colour set below would not be painted behind the text.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // The 301 × 75 content plus 10-pixel margins on every side gives 321 × 95.
    setFixedSize(301 + 20, 75 + 20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(2);
    // Stretch factors 3 and 2 split the height 3:2 between the two labels.
    layout->addWidget(sunkenText("FERUN", QColor(255, 255, 0), 27), 3);
    layout->addWidget(sunkenText("v 1.01", QColor(0, 128, 128), 19), 2);
    // Without a primary screen the window stays where it was created.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace ferun
