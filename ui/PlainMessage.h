#pragma once

#include <QMessageBox>
#include <QString>

namespace ferun {

// A message box with one OK button that shows its text exactly as written. Messages carry names the
// user chose (files, profiles); a message box would take a name such as "<b>20Б1" for markup.
void showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);

} // namespace ferun
