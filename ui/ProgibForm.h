#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ferun {

// The chooser of the admissible deflection L/n: a tree of structure categories whose items put their
// n into the edit field; the field must hold an integer of at least 10 for the window to close.
class TProgibForm : public QDialog {
    Q_OBJECT

public:
    explicit TProgibForm(QWidget* parent = nullptr);

    QTreeWidget* trvProgib = nullptr;
    QLineEdit* edProgib = nullptr;
    QPushButton* btOK = nullptr;

    // The node texts, in tree order (index 0..17), and the text each node puts into edProgib.
    static QString nodeText(int index);
    static QString nodeValue(int index);

protected:
    void showEvent(QShowEvent* event) override; // FormActivate
    void done(int result) override;             // FormClose: refuses to close on an invalid text

private:
    void trvProgibClick(QTreeWidgetItem* item);
};

} // namespace ferun
