/*
 * Builds the report dialog: a toolbar with save and clear buttons sits above a read-only,
 * unwrapped text area. showReport appends lines and runs the dialog modally, and showEvent
 * recentres the dialog through centreOnScreen each time it opens. Saving collects the text area's
 * lines and hands them to replaceFileContents through reportFileBytes, and reports any error in a
 * message box. Clearing asks first, then empties the text and resets ReportNumber, so the next
 * nextReportNumber call returns 1.
 */
#include "ResultForm.h"

#include "Hints.h"
#include "Icons.h"
#include "PlainMessage.h"
#include "ReplaceFile.h"
#include "ReportText.h"
#include "WindowPlacement.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferun {

TResultForm::TResultForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Результаты подбора сечения балки");
    // Only a title and a close button are kept, and stay-on-top keeps the dialog above the window
    // that opened it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    resize(795, 539);

    ToolBar = new QToolBar(this);
    ToolBar->setIconSize(QSize(16, 16));
    tbSaveResult = new QToolButton;
    tbSaveResult->setIcon(actionImage(5));
    tbSaveResult->setAutoRaise(true);
    setHint(tbSaveResult, "Сохранить полученный результат в текстовый файл");
    tbClear = new QToolButton;
    tbClear->setIcon(actionImage(14));
    tbClear->setAutoRaise(true);
    setHint(tbClear, "Очистить окно результатов расчета");
    ToolBar->addWidget(tbSaveResult);
    ToolBar->addWidget(tbClear);
    connect(tbSaveResult, &QToolButton::clicked, this, [this] { tbSaveResultClick(); });
    connect(tbClear, &QToolButton::clicked, this, [this] { tbClearClick(); });

    memResult = new QPlainTextEdit;
    memResult->setReadOnly(true);
    // No wrapping, with both scroll bars always shown, keeps report columns aligned; long lines
    // scroll instead of folding.
    memResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    memResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    memResult->setFont(font);
    // Tab stops fall every 8 average character widths, so at an average width of 7 px they fall
    // every 56 px.
    memResult->setTabStopDistance(8 * memResult->fontMetrics().averageCharWidth());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    // Stretch 1 gives the text area all extra height; the toolbar keeps its natural size.
    layout->addWidget(memResult, 1);
}

void TResultForm::showReport(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        memResult->appendPlainText(QString::fromStdString(line));
    // Moving the cursor to the end scrolls to the report just appended rather than the oldest one.
    memResult->moveCursor(QTextCursor::End);
    memResult->ensureCursorVisible();
    exec();
}

void TResultForm::showEvent(QShowEvent* event)
{
    centreOnScreen(this, event);
    QDialog::showEvent(event);
}

void TResultForm::tbSaveResultClick()
{
    QFileDialog dialog(this, "Сохранение результата расчета");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter("Текстовые файлы (*.txt);;Все файлы (*.*)");
    dialog.setDefaultSuffix("txt");
    // An existing file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // With the default suffix this offers result.txt.
    dialog.selectFile("result");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();

    std::vector<std::string> lines;
    for (const QString& line : memResult->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    // Splitting empty text yields one empty string; clearing the list saves an empty window as
    // zero lines instead of one blank line.
    if (memResult->toPlainText().isEmpty())
        lines.clear();
    // A set result holds the error text; it is shown together with the file name, and the window's
    // text is left as it was.
    if (const auto error = replaceFileContents(fileName.toStdString(), reportFileBytes(lines)))
        showPlainMessage(this, QMessageBox::Critical,
                         QString("Отчет %1 не сохранен: %2").arg(fileName, QString::fromStdString(*error)));
}

void TResultForm::tbClearClick()
{
    const auto answer = QMessageBox::warning(this, "Ferun", "Очистить содержимое\nокна результата?",
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    memResult->clear();
    // Numbering restarts with the cleared window.
    ReportNumber = 0;
}

} // namespace ferun
