// File → "Сохранить расчет в PDF...": the sheet of the beam in the window, read back with pdftotext.
// Runs headless with a comma as the decimal separator.

#include "MainWindow.h"
#include "ModalDialogs.h"
#include "ResultForm.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace ferun;
using namespace ferun::testing_ui;

namespace {

// One catalogue of two profiles: 30 kN at mid-span of 6000 mm selects "Средний".
const QByteArray Catalogue = "Test\r\n2\r\nLight\r\n20 15.7 1500 150 8.7 85 100 20 2.2 200 5\r\n"
                             "Medium\r\n40 31.4 3750 300 9.7 170 200 30 2.2 250 6\r\n";
const QByteArray Beam = "6000\r\n1\r\n1,30,3000\r\n0\r\n1\r\n1,2,1000,5000\r\n";

QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class CalculationSheetWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> w;
    std::unique_ptr<QTemporaryDir> dir;

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // What the sheet's title dialog is answered with: object, element, made by, checked by; the
    // fields as the dialog showed them are kept in `shownTitle`. Empty: the dialog is cancelled.
    QStringList title{"Склад №2", "Б-1", "Иванов И.И.", "Петров П.П."};
    QStringList shownTitle;
    // Runs a command whose file dialog is answered with `path`; returns the text of a message box it
    // shows and closes the report window.
    QString runWithFile(const std::function<void()>& command, const QString& path, QString* dialogTitle = nullptr)
    {
        const auto answerTitle = [this](QWidget* modal) {
            if (modal->objectName() != "SheetTitleDialog")
                return false;
            auto* dialog = static_cast<QDialog*>(modal);
            const char* keys[] = {"sheet/object", "sheet/element", "sheet/author", "sheet/checker"};
            shownTitle.clear();
            for (int i = 0; i < 4; ++i) {
                auto* edit = dialog->findChild<QLineEdit*>(keys[i]);
                shownTitle << edit->text();
                if (!title.isEmpty())
                    edit->setText(title[i]);
            }
            title.isEmpty() ? dialog->reject() : dialog->accept();
            return true;
        };
        const auto lookAtFileDialog = [dialogTitle](QFileDialog* dialog) {
            if (dialogTitle)
                *dialogTitle = dialog->windowTitle() + "|" + dialog->nameFilters().join(";;");
        };
        return runFileCommand(command, {path, QMessageBox::No, answerTitle, lookAtFileDialog}).messages;
    }
    void openBeamAndSelect()
    {
        QDir(dir->path()).mkdir("Sortament");
        writeFile("Sortament/test.srt", Catalogue);
        w->SortamentDir = dir->filePath("Sortament");
        w->LoadAssortments();
        w->cmbSortament->setCurrentIndex(0);
        QCOMPARE(runWithFile([this] { w->OpenData->trigger(); }, writeFile("girder.dat", Beam)), QString());
        w->RunExecute();
        QVERIFY(w->model().Results.CalcDone);
        runWithFile([this] { w->CalcElement->trigger(); }, {});
        QVERIFY(
            w->ResultForm->memResult->toPlainText().contains("Подобрано сечение балки из полного сортамента - Medium"));
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        title = QStringList{"Склад №2", "Б-1", "Иванов И.И.", "Петров П.П."};
        w = shownMainWindow();
        QVERIFY(w);
    }
    void cleanup() { w.reset(); }

    void theFileMenuSavesTheSheetOfTheOpenBeam()
    {
        openBeamAndSelect();
        QAction* item = nullptr;
        for (QAction* a : w->menuBar()->actions().first()->menu()->actions())
            if (a->text() == "Сохранить расчет в PDF...")
                item = a;
        QVERIFY(item);

        const QString pdf = dir->filePath("girder.pdf");
        QString dialog;
        QCOMPARE(runWithFile([item] { item->trigger(); }, pdf, &dialog), QString());
        QCOMPARE(dialog, QString("Сохранение расчета в PDF|Документы PDF (*.pdf);;Все файлы (*)"));
        QVERIFY(w->Con->toPlainText().endsWith("Расчет сохранен в файл " + pdf));

        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QRegularExpression("Файл данных\\s+girder\\.dat")), qPrintable(text));
        for (const char* row : {"Объект\\s+Склад №2", "Элемент\\s+Б-1", "Разработал\\s+Иванов И\\.И\\.",
                                "Проверил\\s+Петров П\\.П\\.",
                                "Вывод\\s+Принят профиль Medium из сортамента «Test»\\."})
            QVERIFY2(text.contains(QRegularExpression(row)), row);
        QVERIFY(text.contains(QRegularExpression("^\\s*1\\s+30\\s+3000\\s*$", QRegularExpression::MultilineOption)));
        QVERIFY(
            text.contains(QRegularExpression("^\\s*1\\s+2\\s+1000\\s+5000\\s*$", QRegularExpression::MultilineOption)));
        QVERIFY(text.contains(QRegularExpression("Коэффициент условия работы\\s+0,95")));
        // The section with its checks, and the report as the appendix.
        QVERIFY(text.contains("Профиль Medium из сортамента «Test»"));
        // A check line wraps where the page ends it.
        QVERIFY2(text.simplified().contains("σ = M / Wx = 53,00·10³ / 300,0 = 176,67 МПа < Ry·γc = 230·0,95 = 218,50 "
                                            "МПа — выполняется (81 %)"),
                 qPrintable(text));
        QVERIFY(text.contains("Подобрано сечение балки из полного сортамента - Medium"));
        // The diagrams of the analysis, with their extremes, not the bare scheme.
        QVERIFY(text.contains("Max[3000]=53,00кН*м"));
        QVERIFY(text.contains(QRegularExpression("Б-1\\s+girder\\.dat\\s+Страница 1 из ")));
    }

    void theTitleIsAskedRememberedAndACancelSavesNothing()
    {
        openBeamAndSelect();
        const QString pdf = dir->filePath("first.pdf");
        QCOMPARE(runWithFile([this] { w->SaveSheet->trigger(); }, pdf), QString());
        QVERIFY(QFile::exists(pdf));
        title = QStringList{};
        const QString cancelled = dir->filePath("cancelled.pdf");
        QCOMPARE(runWithFile([this] { w->SaveSheet->trigger(); }, cancelled), QString());
        QCOMPARE(shownTitle, QStringList({"Склад №2", "Б-1", "Иванов И.И.", "Петров П.П."}));
        QVERIFY(!QFile::exists(cancelled));
    }

    // The picture is drawn for the page: the window's zoom, scales and toggles change nothing on it.
    void thePictureIgnoresTheWindowsView()
    {
        openBeamAndSelect();
        const auto pictureOf = [this](const QString& name) {
            const QString pdf = dir->filePath(name + ".pdf");
            runWithFile([this] { w->SaveSheet->trigger(); }, pdf);
            QProcess render;
            render.start("pdftoppm", {"-f", "2", "-l", "2", "-r", "40", "-png", pdf, dir->filePath(name)});
            render.waitForFinished(60000);
            QFile page(dir->filePath(name + "-2.png"));
            return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
        };
        const QByteArray before = pictureOf("before");
        QVERIFY(!before.isEmpty());
        w->tbNumberShow->click();
        w->tbGridShow->click();
        w->trbrQScaleCh->setValue(700);
        w->trbrImageWidth->setValue(3000);
        QCOMPARE(pictureOf("after"), before);
    }

    // A report made before the loads changed describes another beam: the sheet leaves it off.
    void aReportOfOtherLoadsIsLeftOff()
    {
        openBeamAndSelect();
        w->sgFData->setCell(1, 1, "45");
        w->btFDataSet->click();
        w->RunExecute();
        const QString pdf = dir->filePath("changed.pdf");
        QCOMPARE(runWithFile([this] { w->SaveSheet->trigger(); }, pdf), QString());
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QRegularExpression("^\\s*1\\s+45\\s+3000\\s*$", QRegularExpression::MultilineOption)));
        QVERIFY(!text.contains("Подобрано сечение"));
        QVERIFY(text.contains("Подбор или проверка сечения не выполнялись."));
        QVERIFY(text.contains(QRegularExpression("Вывод\\s+Сечение не подбиралось и не проверялось")));
        QVERIFY(text.contains("Эп.M")); // the diagrams are there all the same
    }

    void anUnsavedBeamAndAFailedSave()
    {
        // Never opened or saved: the title block says so.
        const QString pdf = dir->filePath("new.pdf");
        QCOMPARE(runWithFile([this] { w->SaveSheet->trigger(); }, pdf), QString());
        QVERIFY(pdfText(pdf).contains(QRegularExpression("Файл данных\\s+без имени")));

        // A folder that is not there: a message, no file, nothing claimed in the console.
        const QString lost = dir->filePath("missing/out.pdf");
        const QString message = runWithFile([this] { w->SaveSheet->trigger(); }, lost);
        QVERIFY2(message.startsWith("Расчет " + lost + " не сохранен: "), qPrintable(message));
        QVERIFY(!QFile::exists(lost));
        QVERIFY(!QGuiApplication::overrideCursor()); // the wait cursor ends with the writing
        QVERIFY(!w->Con->toPlainText().endsWith(lost));
    }
};

int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "ru_RU.UTF-8"); // a comma decimal separator, whatever the machine has
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CalculationSheetWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CalculationSheetWindowTest.moc"
