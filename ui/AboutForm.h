#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ferun {

// The about box: a picture, what the program is for, and a close button.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* MyImage = nullptr;
    QPlainTextEdit* memAbout = nullptr;
    QPushButton* btClose = nullptr;
};

} // namespace ferun
