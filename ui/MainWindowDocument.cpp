// The open beam file: its name in the title, the unsaved-changes question before the work is
// replaced or the window closes, files dropped on the window, the recent files and the layout kept
// between runs.

#include "MainWindow.h"

#include "AppSettings.h"
#include "PlainMessage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace ferun {
namespace {

// The local files among dropped URLs.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

QStringList TMainForm::beamTexts() const
{
    // What a beam file keeps: the span, each table's count and the texts of its rows in effect. The
    // design parameters, the view and the results are not the user's typed work.
    QStringList texts{lvParameter->topLevelItem(0)->text(1)};
    for (const LoadPage& page : m_pages) {
        texts << QString::number(page.count->position()) << QString::number(page.grid->gridRowCount());
        for (int r = 1; r < page.grid->gridRowCount(); ++r)
            for (int c = 1; c < page.grid->columnCount(); ++c)
                texts << page.grid->cell(c, r);
    }
    return texts;
}

bool TMainForm::hasUnsavedChanges() const { return beamTexts() != m_savedTexts; }

void TMainForm::markBeamSaved(const QString& fileName)
{
    m_beamFile = fileName;
    m_savedTexts = beamTexts();
    if (!fileName.isEmpty()) {
        const auto settings = openAppSettings();
        settings->setValue("files/recent", withRecentFile(settings->value("files/recent").toStringList(), fileName));
        showRecentFiles();
    }
    showUnsavedMark();
}

void TMainForm::showUnsavedMark()
{
    const QString name = m_beamFile.isEmpty() ? QString("без имени") : QFileInfo(m_beamFile).fileName();
    setWindowTitle("Ferun - " + name + "[*]");
    setWindowModified(hasUnsavedChanges());
}

bool TMainForm::maySwitchBeam()
{
    for (LoadPage& page : m_pages)
        page.grid->commitEditor(); // a text still being typed is part of the work
    if (!hasUnsavedChanges())
        return true;
    QMessageBox box(QMessageBox::Question, "Ferun", "Сохранить изменения?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    const QString name = m_beamFile.isEmpty() ? QString("без имени") : QFileInfo(m_beamFile).fileName();
    box.setInformativeText(QString("Исходные данные балки «%1» изменены после последнего сохранения.").arg(name));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::No))
        return true;
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return saveBeamData(false);
    return false; // Cancel, Escape or the box closed otherwise: keep everything
}

void TMainForm::openBeamFile(const QString& fileName)
{
    command([&] {
        if (maySwitchBeam())
            loadBeamFile(fileName);
    });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    command([&] { mayClose = maySwitchBeam(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    saveLayout();
    QMainWindow::closeEvent(event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // One beam at a time: the first file dropped is the one opened.
    openBeamFile(files.first());
}

void TMainForm::createRecentFileItems(QMenu* file)
{
    for (int i = 0; i < RecentFileCount; ++i) {
        auto* item = new QAction(this);
        connect(item, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        file->addAction(item);
        NRecentFiles[static_cast<std::size_t>(i)] = item;
    }
    showRecentFiles();
}

void TMainForm::showRecentFiles()
{
    const QStringList recent = openAppSettings()->value("files/recent").toStringList();
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* item = NRecentFiles[static_cast<std::size_t>(i)];
        item->setVisible(i < recent.size());
        if (i < recent.size()) {
            // "&1" gives the item its key; an "&" in the name itself must stay a letter.
            item->setText(QString("&%1 %2").arg(i + 1).arg(QString(recent[i]).replace("&", "&&")));
            item->setData(recent[i]);
        }
    }
}

void TMainForm::openRecentFile(int index)
{
    const QString fileName = NRecentFiles[static_cast<std::size_t>(index)]->data().toString();
    if (!QFileInfo(fileName).isFile()) {
        const auto settings = openAppSettings();
        QStringList recent = settings->value("files/recent").toStringList();
        recent.removeAll(fileName);
        settings->setValue("files/recent", recent);
        showRecentFiles();
        showPlainMessage(this, QMessageBox::Warning,
                         QString("Файл данных %1 не найден. Он убран из списка последних файлов.").arg(fileName));
        return;
    }
    openBeamFile(fileName);
}

void TMainForm::saveLayout() const
{
    const auto settings = openAppSettings();
    settings->setValue("window/geometry", saveGeometry());
    settings->setValue("window/inputSplitter", spltHor->saveState());
    settings->setValue("window/consoleSplitter", SplitterPageCtrl_Con->saveState());
    settings->setValue("window/page", PageControl->currentIndex());
}

bool TMainForm::restoreLayout()
{
    const auto settings = openAppSettings();
    spltHor->restoreState(settings->value("window/inputSplitter").toByteArray());
    SplitterPageCtrl_Con->restoreState(settings->value("window/consoleSplitter").toByteArray());
    const int page = settings->value("window/page", -1).toInt();
    if (page >= 0 && page < PageControl->count())
        PageControl->setCurrentIndex(page);
    btHidePageControl->setText(spltHor->sizes().value(0) < 3 ? ">>" : "<<");
    return restoreGeometry(settings->value("window/geometry").toByteArray());
}

} // namespace ferun
