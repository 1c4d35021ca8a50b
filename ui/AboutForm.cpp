/*
 * Builds the about box: a fixed-size dialog whose picture, read-only description and close button
 * sit at fixed pixel positions rather than in a layout. The constructor is the only code; pressing
 * the button accepts the dialog, so a caller's exec() returns QDialog::Accepted.
 */
#include "AboutForm.h"

#include "Icons.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ferun {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("О программе...");
    // CustomizeWindowHint drops the default decorations, so only the title and close button listed
    // here remain, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The child geometries below are absolute, so they fit only this size: the text box ends at
    // 151 + 427 = 578 and the button at 496 + 82 = 578, leaving an 8-pixel margin in the 586-pixel
    // width.
    setFixedSize(586, 233);

    MyImage = new QLabel(this);
    MyImage->setGeometry(8, 8, 135, 200);
    MyImage->setPixmap(aboutPicture());

    memAbout = new QPlainTextEdit(this);
    memAbout->setGeometry(151, 8, 427, 184);
    memAbout->setReadOnly(true);
    memAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The description's lines are broken by hand, so a monospaced font at a fixed pixel size keeps
    // them as written.
    QFont mono("DejaVu Sans Mono");
    mono.setPixelSize(13);
    memAbout->setFont(mono);
    memAbout->setPlainText("Ferun v 1.01\n"
                           "\n"
                           "Расчет однопролетных статически определимых\n"
                           "стальных балок на шарнирных опорах.\n"
                           "\n"
                           "Программа строит эпюры поперечных сил Q и\n"
                           "изгибающих моментов M от сосредоточенных сил,\n"
                           "моментов и равномерно-распределенных нагрузок,\n"
                           "находит опорные реакции и экстремальные значения,\n"
                           "подбирает сечение из сортамента прокатной стали\n"
                           "по прочности и прогибу и проверяет сварной\n"
                           "двутавр.\n"
                           "\n"
                           "Ввод нагрузок - на страницах F, M и Q слева;\n"
                           "расчет - F4; подробности - в меню Помощь.");

    btClose = new QPushButton("Закрыть", this);
    btClose->setGeometry(496, 200, 82, 25);
    // As the default button it is pressed by Enter while the dialog has focus.
    btClose->setDefault(true);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace ferun
