#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace ferun {

// The report window: every section calculation appends one numbered report to its text, which
// stays until the user clears it and can be saved as a text file. Created once; closing only hides it.
class TResultForm : public QDialog {
    Q_OBJECT

public:
    explicit TResultForm(QWidget* parent = nullptr);

    // Numbers the next report: increases ReportNumber and returns it.
    int nextReportNumber() { return ++ReportNumber; }
    // Appends the lines of one report and shows the window modally. The report is appended here,
    // once per showing, not whenever the window becomes active again (after the clear question or
    // the save dialog, say).
    void showReport(const std::vector<std::string>& lines);

    void tbSaveResultClick();
    void tbClearClick();

    int ReportNumber = 0;
    QToolBar* ToolBar = nullptr;
    QToolButton* tbSaveResult = nullptr;
    QToolButton* tbClear = nullptr;
    QPlainTextEdit* memResult = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ferun
