// Beam files: the Open and Save commands with their dialogs.

#include "MainWindow.h"

#include "BeamDataFile.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QTreeWidget>

namespace ferun {
namespace {

const QString DataFilter = "Файлы данных (*.dat);;Все файлы (*)";

QString askFileName(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(DataFilter);
    dialog.setDefaultSuffix("dat");
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile("data");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void TMainForm::SaveDataExecute()
{
    for (LoadPage& page : m_pages)
        sgDataSet(page.grid);
    const QString fileName = askFileName(this, QFileDialog::AcceptSave, "Сохранение исходных данных");
    if (fileName.isEmpty())
        return;

    std::string bytes;
    try {
        bytes = WriteBeamData(m_model->Params.Span, sgFData->dataRows(), sgMData->dataRows(), sgQData->dataRows());
    } catch (const BeamFileWriteError& e) {
        QMessageBox::critical(this, "Ferun",
                              QString("Файл данных %1 не сохранен: %2").arg(fileName, QString::fromUtf8(e.what())));
        return;
    }
    // Written beside the target and renamed over it, so a failed write leaves the old file whole.
    QSaveFile file(fileName);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!written) {
        QMessageBox::critical(this, "Ferun",
                              QString("Файл данных %1 не сохранен: %2").arg(fileName, file.errorString()));
        return;
    }
    ConS(QString("Файл данных %1 сохранен").arg(fileName));
}

void TMainForm::OpenDataExecute()
{
    const QString fileName = askFileName(this, QFileDialog::AcceptOpen, "Открытие файла данных");
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, "Ferun", QString("Файл данных %1 не открыт: %2").arg(fileName, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    const BeamFileReading reading =
        ReadBeamData(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.data) {
        QMessageBox::critical(this, "Ferun",
                              QString("Файл данных %1 не прочитан: строка %2: %3.\nИсходные данные не изменены.")
                                  .arg(fileName)
                                  .arg(reading.error.line)
                                  .arg(QString::fromStdString(reading.error.reason)));
        return;
    }
    applyBeamData(*reading.data);
    ConS(QString("Файл данных %1 успешно прочитан").arg(fileName));
    for (LoadPage& page : m_pages)
        FMQCountShow(page.count);
    lvParameter->topLevelItem(0)->setText(1, QString::number(m_model->Params.Span));
    for (LoadPage& page : m_pages)
        sgDataSet(page.grid);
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
