// Beam files and the picture: the Open, Save and Save-picture commands with their dialogs.

#include "MainWindow.h"

#include "AppSettings.h"
#include "BeamDataFile.h"
#include "CalculationSheet.h"
#include "SheetTitleDialog.h"
#include "PainterReplay.h"
#include "PictureFiles.h"
#include "PlainMessage.h"
#include "ReadFile.h"
#include "ReplaceFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace ferun {
namespace {

struct FileKind {
    QString filter;
    QString suffix;
    QString proposedName;
};

const FileKind DataFile{"Файлы данных (*.dat);;Все файлы (*)", "dat", "data"};
const FileKind PictureFile{"Файлы рисунка (*.jpg);;Все файлы (*.*)", "jpg", "picture"};
const FileKind SheetFile{"Документы PDF (*.pdf);;Все файлы (*)", "pdf", "calculation"};

bool sameLoads(const BeamModel& a, const BeamModel& b)
{
    return a.FData == b.FData && a.FCount == b.FCount && a.MData == b.MData && a.MCount == b.MCount &&
           a.QData == b.QData && a.QCount == b.QCount && a.TableInvalid == b.TableInvalid;
}

// Whether the user lets `fileName`, which exists, be replaced. Escape or closing the box says no.
bool mayReplace(QWidget* parent, const QString& title, const QString& fileName)
{
    QMessageBox box(QMessageBox::Question, title,
                    QString("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(fileName)),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

// `proposed`: the file the dialog starts on instead of the kind's proposed name in the last folder.
// `confirmReplace`: ask before an existing file is chosen to be replaced; "Нет" brings the dialog back.
// (Pictures, reports and sheets are replaced without a question, as they always were.)
QString askFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const FileKind& kind,
                    const QString& proposed = {}, bool confirmReplace = false)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kind.filter);
    dialog.setDefaultSuffix(kind.suffix);
    // The question, when asked, comes after the dialog has closed, as a window of its own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Every file dialog starts in the folder of the proposed file or the folder the user last chose a
    // file in.
    const auto settings = openAppSettings();
    const QString folder =
        proposed.isEmpty() ? settings->value("files/lastFolder").toString() : QFileInfo(proposed).absolutePath();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    dialog.selectFile(proposed.isEmpty() ? kind.proposedName : QFileInfo(proposed).fileName());
    QString chosen;
    do {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        chosen = dialog.selectedFiles().first();
    } while (confirmReplace && QFileInfo::exists(chosen) && !mayReplace(parent, title, chosen));
    settings->setValue("files/lastFolder", QFileInfo(chosen).absolutePath());
    return chosen;
}

} // namespace

void TMainForm::SaveDataExecute() { saveBeamData(false); }

void TMainForm::SaveDataAsExecute() { saveBeamData(true); }

void TMainForm::readTablesKeepingResults()
{
    // Reading voids the analysis; when the tables read back to the loads already analysed, its
    // results still describe them, and the diagrams and the section stay.
    const BeamModel before = *m_model;
    for (LoadPage& page : m_pages)
        sgDataSet(page.grid);
    if (sameLoads(before, *m_model) && before.Results.CalcDone) {
        m_model->Results = before.Results;
        repaintPicture();
    }
}

bool TMainForm::saveBeamData(bool askName)
{
    readTablesKeepingResults();
    const QString fileName =
        !askName && !m_beamFile.isEmpty()
            ? m_beamFile
            : askFileName(this, QFileDialog::AcceptSave, "Сохранение исходных данных", DataFile, m_beamFile,
                          true);
    if (fileName.isEmpty())
        return false;

    std::string bytes;
    try {
        bytes = WriteBeamData(m_model->Params.Span, sgFData->dataRows(), sgMData->dataRows(), sgQData->dataRows());
    } catch (const BeamFileWriteError& e) {
        showPlainMessage(this, QMessageBox::Critical,
                         QString("Файл данных %1 не сохранен: %2").arg(fileName, QString::fromUtf8(e.what())));
        return false;
    }
    if (const auto error = replaceFileContents(fileName.toStdString(), bytes)) {
        showPlainMessage(this, QMessageBox::Critical,
                         QString("Файл данных %1 не сохранен: %2").arg(fileName, QString::fromStdString(*error)));
        return false;
    }
    m_beamFileName = fileName;
    ConS(QString("Файл данных %1 сохранен").arg(fileName));
    markBeamSaved(fileName);
    return true;
}

void TMainForm::OpenDataExecute()
{
    if (!maySwitchBeam())
        return;
    const QString fileName = askFileName(this, QFileDialog::AcceptOpen, "Открытие файла данных", DataFile);
    if (!fileName.isEmpty())
        loadBeamFile(fileName);
}

bool TMainForm::loadBeamFile(const QString& fileName)
{
    const FileBytes file = readFileBytes(fileName.toStdString(), BeamFileMaxBytes);
    if (!file.bytes) {
        showPlainMessage(this, QMessageBox::Critical,
                         QString("Файл данных %1 не открыт: %2").arg(fileName, QString::fromStdString(file.error)));
        return false;
    }
    const BeamFileReading reading = ReadBeamData(*file.bytes);
    if (!reading.data) {
        // One arg() for all three: a chain would fill a "%2" in the file's own name with the line number.
        showPlainMessage(
            this, QMessageBox::Critical,
            QString("Файл данных %1 не прочитан: строка %2: %3.\nИсходные данные не изменены.")
                .arg(fileName, QString::number(reading.error.line), QString::fromStdString(reading.error.reason)));
        return false;
    }
    applyBeamData(*reading.data);
    m_beamFileName = fileName;
    ConS(QString("Файл данных %1 успешно прочитан").arg(fileName));
    for (LoadPage& page : m_pages)
        FMQCountShow(page.count);
    lvParameter->topLevelItem(0)->setText(1, QString::number(m_model->Params.Span));
    for (LoadPage& page : m_pages)
        sgDataSet(page.grid);
    // Opened as Enter applies a table: analysed at once, unless a table was refused.
    if (!m_model->anyTableInvalid())
        RunExecute();
    markBeamSaved(fileName);
    return true;
}

void TMainForm::SaveResExecute()
{
    // What the view shows now: the picture from the scroll position, the background beyond it.
    const QRect region(ScrollBoxImage->horizontalScrollBar()->value(), ScrollBoxImage->verticalScrollBar()->value(),
                       ScrollBoxImage->viewport()->width(), ScrollBoxImage->viewport()->height());
    const QImage view = renderPictureRegion(*m_model, drawingView(), backgroundColor(), region);
    const QString fileName =
        askFileName(this, QFileDialog::AcceptSave, "Сохранение эпюр и расчетной схемы", PictureFile);
    if (fileName.isEmpty())
        return;
    if (const auto error = writeJpegPicture(view, fileName.toStdString())) {
        ConS(QString("Рисунок %1 не сохранен: %2").arg(fileName, QString::fromStdString(*error)));
        return;
    }
    ConS(QString("Рисунок сохранен в файл %1").arg(fileName));
}

void TMainForm::SaveSheetExecute()
{
    // The tables are read as Save reads them.
    readTablesKeepingResults();
    const auto title = askSheetTitle(this);
    if (!title)
        return;
    const QString fileName = askFileName(this, QFileDialog::AcceptSave, "Сохранение расчета в PDF", SheetFile);
    if (fileName.isEmpty())
        return;

    SheetContents sheet;
    sheet.title = *title;
    sheet.fileName = QFileInfo(m_beamFileName).fileName();
    sheet.made = QDateTime::currentDateTime();
    sheet.span = m_model->Params.Span;
    sheet.forces = sgFData->dataRows();
    sheet.moments = sgMData->dataRows();
    sheet.loads = sgQData->dataRows();
    sheet.decimalSeparator = decimalSeparator().toStdString();
    sheet.model = m_model.get();
    // A section and report of other loads or parameters would put a wrong section beside these tables.
    if (m_model->Results.CalcDone && sameLoads(m_lastReportModel, *m_model) &&
        m_lastReportModel.Params == m_model->Params && !m_lastReport.empty()) {
        sheet.report = m_lastReport;
        sheet.section = m_lastSheetSection;
    }
    sheet.parameters = designParameterRows(*m_model, decimalSeparator(),
                                           sheet.section ? sheet.section->outcome.Options : sectionOptions());

    QByteArray pdf;
    { // thousands of rows take seconds to lay out
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        pdf = calculationSheetPdf(sheet);
    }
    if (const auto error = replaceFileContents(fileName.toStdString(), std::string_view(pdf.constData(), pdf.size()))) {
        showPlainMessage(this, QMessageBox::Critical,
                         QString("Расчет %1 не сохранен: %2").arg(fileName, QString::fromStdString(*error)));
        return;
    }
    ConS(QString("Расчет сохранен в файл %1").arg(fileName));
}

void TMainForm::applyBeamData(const BeamData& data)
{
    m_model->Params.Span = data.Span;
    const TableRows* rows[] = {&data.Forces, &data.Moments, &data.Loads};
    for (std::size_t t = 0; t < m_pages.size(); ++t) {
        LoadPage& page = m_pages[t];
        page.grid->commitEditor(); // an open editor must not write into the rows read from the file
        const int n = static_cast<int>(rows[t]->size());
        page.count->setPosition(n);
        page.grid->setGridRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            const TableRow& cells = (*rows[t])[static_cast<std::size_t>(r - 1)];
            for (int c = 0; c < page.grid->columnCount(); ++c)
                page.grid->setCell(c, r, QString::fromStdString(cells[static_cast<std::size_t>(c)]));
        }
    }
}

} // namespace ferun
