/*
 * Shows a modal box titled Ferun that waits until it is closed.
 */
#include "PlainMessage.h"

namespace ferun {

void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, "Ferun", text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ferun
