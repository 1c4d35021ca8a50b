#pragma once

#include "BeamModel.h"
#include "LoadGrid.h"
#include "PaintBox.h"
#include "SchemeDrawing.h"
#include "SectionOutcome.h"
#include "SheetText.h"
#include "TrackBar.h"
#include "UpDown.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QLabel;
class QMouseEvent;
class QPainter;
class QPlainTextEdit;
class QScrollArea;
class QSlider;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace ferun {

enum class SectionCommandResult;
class TAboutForm;
class TResultForm;
class TColorForm;
class TProgibForm;
struct BeamData;

// The calculator's main window. It owns the one beam model and routes every command to the core.
// Controls keep the names the rest of the program and its tests know them by.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    BeamModel& model() { return *m_model; }

    // Appends "[time] - message" to the console.
    void ConS(const QString& message);

    // Commands.
    void OpenDataExecute();
    // Save writes the open beam file without a dialog; Save As always asks.
    void SaveDataExecute();
    void SaveDataAsExecute();
    void SaveResExecute();
    // The calculation sheet: tables, parameters, picture and the last report as a PDF file.
    void SaveSheetExecute();
    void RunExecute();
    void WindowCloseExecute();
    void HelpExecute();
    void AboutExecute();
    // Shows the colour window, without making it modal.
    void N10Click();

    // Load pages.
    void NagrCountChange(UpDown* sender, int newValue, UpDown::Direction direction);
    void FMQCountShow(UpDown* sender);
    void btDataSetClick(LoadGrid* grid);
    void btDataClear(LoadGrid* grid);
    bool sgDataKeyDown(LoadGrid& grid, int key);
    void sgDataSet(LoadGrid* grid);

    // Section design.
    void LoadAssortments();
    void cmbSortamentChange();
    void cmbCheckElDropDown();
    void btCheckElClick();
    void CalcElementExecute();
    void btCalcSvarnClick();
    void SvarnChange();

    // Design parameters.
    void lvParameterDblClick();
    void trbrMApproxChange();

    // The view toggles keep the toolbar button and its menu twin in step.
    void NViewClick(QAction* item);
    void btViewClick(QToolButton* button);
    void btHidePageControlClick();

    // The picture and the view control.
    void pbUPPaint(QPainter& painter, const QRect& exposed);
    void pbUPMouseDown(QMouseEvent* event);
    void pbUPMouseMove(QMouseEvent* event);
    void pbUPMouseUp(QMouseEvent* event);
    void trbrScaleChange(QSlider* sender);
    void trbrImageWidthChange();
    void ScrollBoxImageResize();
    void ZoomAllExecute();
    void FormResize();
    // Keys seen by the window before its controls; the focused control still gets them.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // What the picture is drawn with now: the paint box's size, the toggles, the decimal separator.
    DrawingView drawingView() const;
    // The colour behind the picture: the view's background.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);

    // The help document in the folder of the shipped files: the executable's name with ".html".
    QString helpDocumentPath() const;
    static QString helpFileName();
    // The folder of the shipped files for this executable: beside it, or its prefix's share/ferun.
    static QString programDataFolder();

    // The open beam file and its unsaved changes, recent files, the remembered layout
    // (MainWindowDocument.cpp). A file named on the command line, dropped or picked from the recent
    // list opens here, after the unsaved-changes question.
    void openBeamFile(const QString& fileName);
    bool hasUnsavedChanges() const;
    QString beamFileName() const { return m_beamFile; } // empty for a new beam
    // Restores splitters and page; false when no window geometry was stored (a first start).
    bool restoreLayout();
    std::array<QAction*, 5> NRecentFiles{};

    // Actions.
    QAction* OpenData = nullptr;
    QAction* SaveData = nullptr;
    QAction* SaveDataAs = nullptr;
    QAction* SaveRes = nullptr;
    QAction* SaveSheet = nullptr;
    QAction* WindowClose = nullptr;
    QAction* Run = nullptr;
    QAction* CalcElement = nullptr;
    QAction* ZoomAll = nullptr;
    QAction* NHelp = nullptr;
    QAction* NAbout = nullptr;
    QAction* NColors = nullptr;
    QAction* NFShow = nullptr;
    QAction* NMShow = nullptr;
    QAction* NQShow = nullptr;
    QAction* NNumberShow = nullptr;
    QAction* NGridShow = nullptr;
    QAction* NMApproxShow = nullptr;
    QAction* NDeflectionShow = nullptr;

    // Toolbar.
    QToolBar* ToolBar = nullptr;
    QToolButton* tbOpen = nullptr;
    QToolButton* tbSaveData = nullptr;
    QToolButton* tbSaveRes = nullptr;
    QToolButton* tbRun = nullptr;
    QToolButton* tbProfil = nullptr;
    QToolButton* tbFShow = nullptr;
    QToolButton* tbMShow = nullptr;
    QToolButton* tbQShow = nullptr;
    QToolButton* tbNumberShow = nullptr;
    QToolButton* tbGridShow = nullptr;
    QToolButton* tbMApproxShow = nullptr;
    QToolButton* tbDeflectionShow = nullptr;
    QToolButton* tbZoomAll = nullptr;

    // Input pane.
    QTabWidget* PageControl = nullptr;
    QWidget* tshParameter = nullptr;
    QWidget* tshSvarn = nullptr;
    QWidget* tshF = nullptr;
    QWidget* tshM = nullptr;
    QWidget* tshQ = nullptr;
    QTreeWidget* lvParameter = nullptr;
    QLabel* labelF = nullptr;
    QLabel* LabelM = nullptr;
    QLabel* LabelQ = nullptr;
    UpDown* updnFCount = nullptr;
    UpDown* updnMCount = nullptr;
    UpDown* updnQCount = nullptr;
    QToolButton* btFDataSet = nullptr;
    QToolButton* btMDataSet = nullptr;
    QToolButton* btQDataSet = nullptr;
    QToolButton* btFDataClear = nullptr;
    QToolButton* btMDataClear = nullptr;
    QToolButton* btQDataClear = nullptr;
    LoadGrid* sgFData = nullptr;
    LoadGrid* sgMData = nullptr;
    LoadGrid* sgQData = nullptr;
    QSlider* trbrMApprox = nullptr;
    QLabel* labelMApprox = nullptr;

    // Picture and console.
    QSplitter* spltHor = nullptr;
    QWidget* PanelScaleQM = nullptr;
    QToolButton* btHidePageControl = nullptr;
    TrackBar* trbrQScaleCh = nullptr;
    TrackBar* trbrMScaleCh = nullptr;
    QWidget* PanelImage = nullptr;
    TrackBar* trbrImageWidth = nullptr;
    QScrollArea* ScrollBoxImage = nullptr;
    PaintBox* pbUP = nullptr;
    QSplitter* SplitterPageCtrl_Con = nullptr;
    QPlainTextEdit* Con = nullptr;
    QStatusBar* stBar = nullptr;
    // How many load tables failed their last reading; hidden while none did.
    QLabel* stTableErrors = nullptr;

    TProgibForm* ProgibForm = nullptr;
    QComboBox* cmbSortament = nullptr;
    QCheckBox* cbSokr = nullptr;
    // Beside the specified check, both off at start: judge by the exact deflection; add the own weight.
    QCheckBox* cbExactDeflection = nullptr;
    QCheckBox* cbSelfWeight = nullptr;
    QTableWidget* sgSortament = nullptr;
    QComboBox* cmbCheckEl = nullptr;
    QPushButton* btCheckEl = nullptr;
    QLineEdit* edBF = nullptr;
    QComboBox* cmbTf = nullptr;
    QLineEdit* edHw = nullptr;
    QComboBox* cmbTw = nullptr;
    QPushButton* btCalcSvarn = nullptr;
    QLabel* stxtSvarn = nullptr;

    TAboutForm* AboutForm = nullptr;
    TResultForm* ResultForm = nullptr;
    TColorForm* ColorForm = nullptr;

    QString ProgramDir;       // the folder of the shipped files (ProgramFolders.h), with a trailing separator
    QString SortamentDir;     // the steel catalogue folder in it
    QString UserSortamentDir; // the user's own catalogues, read after those (none when empty)

    // The steel catalogues, position 0 empty, and what the last section calculation found.
    std::vector<TAllSort> SortList{TAllSort{}};
    int SortCount = 0;
    TSectionOutcome Section;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one load page is made of; the three pages share every handler.
    struct LoadPage {
        LoadKind kind;
        QString captionPrefix;
        QWidget* page;
        QLabel* caption;
        UpDown* count;
        QToolButton* set;
        QToolButton* clear;
        LoadGrid* grid;
    };

    void createActions();
    void createMenus();
    void createToolBar();
    void createInputPane();
    void createParameterPage();
    void createSectionControls(QVBoxLayout* layout);
    void createWeldedPage();
    // The catalogue chosen in cmbSortament; null when none is loaded.
    const TSort* currentAssortment() const;
    void showReport();
    void reportSectionCommand(SectionCommandResult result);
    // A selection or a profile check: nothing before the analysis, a message without a catalogue.
    void runOnAssortment(const std::function<SectionCommandResult(const TSort&)>& calculation);
    LoadPage createLoadPage(LoadKind kind, const QString& captionPrefix, int columns);
    void createPicturePane();
    void FormCreate();

    // Every command runs here: an error that ends it is shown in a message box and the program goes on.
    void command(const std::function<void()>& action);
    void showDataError(const QString& message, LoadGrid* grid, int row);
    // Fills the table from its current cell with a block copied from a spreadsheet.
    void pasteIntoTable(LoadGrid& grid, const QString& text);
    void applyBeamData(const BeamData& data);
    void repaintPicture();
    void connectViewControl();
    void applyChosenColor(QWidget* swatch, const QColor& color);

    LoadPage& pageOf(const QObject* control);
    // The menu items of the view toggles with their toolbar twins.
    std::array<std::pair<QAction*, QToolButton*>, 7> viewToggles() const;
    // The picture's height for its diagrams, with the deflection band when it is shown.
    int pictureHeight() const;
    // Grows or shrinks the picture by the deflection band when it is turned on or off.
    void sizePictureForBand();
    SectionOptions sectionOptions() const;
    // After a section command: the warning when only the exact deflection fails.
    void warnAboutDeflection();
    // After a check that fails: which checks fail, with their values and limits.
    void warnAboutFailingChecks();
    QString noSuchProfileMessage(const QString& name) const;
    QString decimalSeparator() const;

    // Unsaved work: the span, counts and cell texts as last opened or saved, to compare with now.
    QStringList beamTexts() const;
    void markBeamSaved(const QString& fileName);
    void showUnsavedMark();
    // "Сохранить изменения?" when there is unsaved work; false when the user keeps it (Cancel, or a
    // save that did not happen).
    bool maySwitchBeam();
    bool saveBeamData(bool askName);
    void readTablesKeepingResults();
    bool loadBeamFile(const QString& fileName);
    void createRecentFileItems(QMenu* file);
    void showRecentFiles();
    void openRecentFile(int index);
    void saveLayout() const;
    QString m_beamFile;
    QStringList m_savedTexts;

    std::unique_ptr<BeamModel> m_model;
    // The picture last painted, with the model and view it was built from.
    struct DrawnPicture {
        BeamModel model;
        DrawingView view;
        Drawing drawing;
    };
    std::optional<DrawnPicture> m_drawn;
    bool m_unsavedMarkPending = false; // a title update is queued
    std::array<LoadPage, 3> m_pages{};
    bool m_fitPending = false;
    // Which load tables (in m_pages order) failed their last reading, for the status-bar count.
    std::array<bool, 3> m_tableFailed{};
    void showTableErrorCount();
    // For the calculation sheet: the beam file last opened or saved, and the last report with the
    // model it was made from (a report of other loads or parameters is left off the sheet).
    QString m_beamFileName;
    std::vector<std::string> m_lastReport;
    BeamModel m_lastReportModel;
    // Where the section of a command comes from, set by the command before its report, and the
    // section of the last report with it, for the sheet.
    std::string m_sectionCatalogue;
    bool m_sectionReducedOnly = false;
    std::optional<WeldedPlates> m_sectionPlates;
    SheetSection m_lastSheetSection;
};

} // namespace ferun
