/*
 * Builds the beam program's main window and routes user actions to a BeamModel, which the window
 * owns and keeps for its whole life. Every menu action, colour choice and pane button runs its
 * handler through command, which catches std::exception and shows faultMessage in a dialog. Each
 * show/hide option exists twice, as a checkable menu item and as a toolbar button. viewToggles
 * pairs them, and NViewClick and btViewClick copy one state to the other. The constructor's order
 * matters: the picture pane places PageControl and creates spltHor, which the layout uses next.
 * The console must exist before FormCreate, because FormCreate writes to it through ConS.
 */
#include "MainWindow.h"

#include "AboutForm.h"
#include "AnalysisRun.h"
#include "ColorForm.h"
#include "ColorSwatch.h"
#include "ConsolePane.h"
#include "FaultAdvice.h"
#include "Hints.h"
#include "Icons.h"
#include "PainterReplay.h"
#include "ProgramFolders.h"
#include "ProgibForm.h"
#include "ResultForm.h"
#include "ViewControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace ferun {
namespace {

// An image of −1 leaves the action with no icon, and an empty key sequence leaves it with no
// shortcut.
QAction* makeAction(QObject* parent, const QString& caption, const QString& hint, const QKeySequence& shortcut,
                    int image)
{
    auto* action = new QAction(caption, parent);
    setHint(action, hint);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (image >= 0)
        action->setIcon(actionImage(image));
    return action;
}

// The value is set after the range, so QSlider clamps it into the range. ClickFocus keeps the
// slider out of Tab focus, so arrow keys go to the tables.
template <class Slider>
Slider* makeTrackBar(Qt::Orientation orientation, int minimum, int maximum, int lineStep, int pageStep, int tickStep,
                     int position, const QString& hint)
{
    auto* slider = new Slider(orientation);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(lineStep);
    slider->setPageStep(pageStep);
    slider->setTickInterval(tickStep);
    slider->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    slider->setValue(position);
    slider->setFocusPolicy(Qt::ClickFocus);
    setHint(slider, hint);
    return slider;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), m_model(std::make_unique<BeamModel>())
{
    setWindowTitle("Ferun");
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);

    createActions();
    createMenus();
    createToolBar();
    createInputPane();
    createPicturePane();

    // The console is created after the panes, because the vertical splitter below holds the pane
    // row above it.
    Con = new QPlainTextEdit;
    Con->setReadOnly(true);
    setUpConsoleWrapping(Con);
    Con->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Con->setFocusPolicy(Qt::ClickFocus);
    Con->setMinimumHeight(1);
    setHint(Con, "Консоль|Окно для вывода сообщений программы, сообщений об ошибках и т.д.");

    auto* top = new QWidget;
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addWidget(spltHor);

    SplitterPageCtrl_Con = new QSplitter(Qt::Vertical);
    SplitterPageCtrl_Con->setHandleWidth(5);
    SplitterPageCtrl_Con->addWidget(top);
    SplitterPageCtrl_Con->addWidget(Con);
    SplitterPageCtrl_Con->setStretchFactor(0, 1);
    SplitterPageCtrl_Con->setStretchFactor(1, 0);
    SplitterPageCtrl_Con->setCollapsible(1, false);
    // The console starts 34 pixels high. restoreConsoleHeight then applies a remembered height,
    // and every splitter move records the new one.
    SplitterPageCtrl_Con->setSizes({600, 34});
    restoreConsoleHeight(SplitterPageCtrl_Con);
    connect(SplitterPageCtrl_Con, &QSplitter::splitterMoved, this,
            [this] { rememberConsoleHeight(SplitterPageCtrl_Con); });
    setCentralWidget(SplitterPageCtrl_Con);

    stBar = statusBar();
    stBar->showMessage("Подсказки");
    setHint(stBar, "Строка для вывода подсказок");
    // Hints come and go in the message area; the count of failing tables stays until they are fixed.
    stTableErrors = new QLabel;
    stTableErrors->hide();
    stBar->addPermanentWidget(stTableErrors);

    connectViewControl();
    // FormCreate comes after the console and its splitter, because ConS writes to Con and resizes
    // through SplitterPageCtrl_Con.
    FormCreate();

    // The windows the main window opens are created after it, as the program starts.
    AboutForm = new TAboutForm(this);
    ColorForm = new TColorForm(this);
    // The chosen colour is applied inside command, so an exception while repainting shows a
    // message instead of leaving the slot.
    connect(ColorForm, &TColorForm::colorChosen, this,
            [this](QWidget* swatch, const QColor& color) { command([=, this] { applyChosenColor(swatch, color); }); });
    ProgibForm = new TProgibForm(this);
    ResultForm = new TResultForm(this);

    // The title marks unsaved work as soon as a table, a count or the span changes; queued so the
    // mark is taken after the change's own handler has run.
    setAcceptDrops(true);
    // One comparison per turn of the event loop, however many cells a file or a paste just filled.
    const auto markLater = [this] {
        if (m_unsavedMarkPending)
            return;
        m_unsavedMarkPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_unsavedMarkPending = false;
                showUnsavedMark();
            },
            Qt::QueuedConnection);
    };
    for (LoadPage& page : m_pages) {
        connect(page.grid, &QTableWidget::itemChanged, this, markLater);
        connect(page.count, &UpDown::changing, this, markLater);
        connect(page.count, &UpDown::clicked, this, markLater);
    }
    connect(lvParameter, &QTreeWidget::itemChanged, this, markLater);
    markBeamSaved(QString());
}

TMainForm::~TMainForm()
{
    // A cell editor open at close commits while the tables are destroyed: keep it away from us.
    for (LoadPage& page : m_pages) {
        if (page.grid) {
            page.grid->onKeyDown = nullptr;
            disconnect(page.grid, nullptr, this, nullptr); // its last changes mark nothing
        }
        if (page.count)
            disconnect(page.count, nullptr, this, nullptr);
    }
    disconnect(lvParameter, nullptr, this, nullptr);
}

void TMainForm::createActions()
{
    // The image numbers are indices into actionImage: 3 open, 5 save, 2 run, 13 section selection,
    // 12 show all, 0 help and 1 about.
    OpenData = makeAction(this, "&Открыть исходные данные",
                          "Открыть данные|Открыть ранее сохраненные данные из файла данных программы",
                          QKeySequence("Ctrl+O"), 3);
    SaveData = makeAction(this, "&Сохранить данные", "Сохранить исходные|Сохранить исходные данные в файле",
                          QKeySequence("Ctrl+S"), 5);
    SaveDataAs = makeAction(this, "Сохранить данные &как...",
                            "Сохранить как|Сохранить исходные данные в другом файле", QKeySequence("Ctrl+Shift+S"), 5);
    SaveRes =
        makeAction(this, "Сохранить ре&зультат", "Сохранить картинку|Сохранить расчетную схему и эпюры  в файле JPG",
                   QKeySequence("Ctrl+R"), 5);
    SaveSheet = makeAction(this, "Сохранить расчет в PDF...",
                           "Сохранить расчет|Сохранить таблицы, параметры, схему, эпюры и отчет в документе PDF",
                           QKeySequence(), -1);
    WindowClose = makeAction(this, "&Выход", "Выход|Закончить работу с программой", QKeySequence("Ctrl+Q"), -1);
    Run =
        makeAction(this, "&Расчет", "Расчет|Рассчитать балку, предврительно необходимо подготовить исходные данные...",
                   QKeySequence(Qt::Key_F4), 2);
    CalcElement = makeAction(
        this, "&Подбор сечения",
        "Подобрать сечение|Подобрать сечение балки из текущего сортамента, перед этим необходимо рассчитать балку",
        QKeySequence(Qt::Key_F5), 13);
    ZoomAll = makeAction(this, "&Покажи все",
                         "Покажи все|Показывает балку и эпюры, стараясь поместить их целиком в окно просмотра",
                         QKeySequence(Qt::Key_F3), 12);
    NHelp = makeAction(this, "Помощь", "Помощь|Открыть руководство пользователя", QKeySequence(Qt::Key_F1), 0);
    NAbout = makeAction(this, "&О программе",
                        "Краткая пдсказка|Показывает краткую подсказку по программе и информацию об авторе",
                        QKeySequence(), 1);
    NColors = makeAction(this, "&Цвета...", "Цвета|Изменить цвета расчетной схемы и эпюр", QKeySequence(), -1);

    // Each action's slot wraps its handler in command, so a failing handler ends in a message box.
    connect(OpenData, &QAction::triggered, this, [this] { command([this] { OpenDataExecute(); }); });
    connect(SaveData, &QAction::triggered, this, [this] { command([this] { SaveDataExecute(); }); });
    connect(SaveDataAs, &QAction::triggered, this, [this] { command([this] { SaveDataAsExecute(); }); });
    connect(SaveRes, &QAction::triggered, this, [this] { command([this] { SaveResExecute(); }); });
    connect(SaveSheet, &QAction::triggered, this, [this] { command([this] { SaveSheetExecute(); }); });
    connect(WindowClose, &QAction::triggered, this, [this] { command([this] { WindowCloseExecute(); }); });
    connect(Run, &QAction::triggered, this, [this] { command([this] { RunExecute(); }); });
    connect(CalcElement, &QAction::triggered, this, [this] { command([this] { CalcElementExecute(); }); });
    connect(NHelp, &QAction::triggered, this, [this] { command([this] { HelpExecute(); }); });
    connect(NAbout, &QAction::triggered, this, [this] { command([this] { AboutExecute(); }); });
    connect(NColors, &QAction::triggered, this, [this] { command([this] { N10Click(); }); });

    struct Toggle {
        QAction** item;
        const char* caption;
        int image;
        bool checked;
    };
    // Each entry holds the address of the member pointer to fill, the caption, the actionImage
    // index and the starting check state. These starting states match the toolbar buttons created
    // in createToolBar.
    const Toggle toggles[] = {
        {&NFShow, "Сосредоточенные силы", 6, true},
        {&NMShow, "Крутящие моменты", 7, true},
        {&NQShow, "Распределенные нагрузки", 8, true},
        {&NNumberShow, "Номера сил", 9, false},
        {&NGridShow, "Сетку", 10, true},
        {&NMApproxShow, "Аппроксимацию распределенной нагрузки", 11, false},
        {&NDeflectionShow, "Эпюра прогибов", 16, false},
    };
    for (const Toggle& t : toggles) {
        QAction* item = new QAction(actionImage(t.image), t.caption, this);
        item->setCheckable(true);
        item->setChecked(t.checked);
        // The item's own check toggling is what the handler does; keep Qt from doing it first.
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            item->setChecked(!checked);
            NViewClick(item);
        });
        *t.item = item;
    }
}

void TMainForm::createMenus()
{
    QMenu* file = menuBar()->addMenu("&Файл");
    file->addAction(OpenData);
    file->addAction(SaveData);
    file->addAction(SaveDataAs);
    // This item is a separate copy of SaveRes for the menu. WidgetShortcut shows the shortcut text
    // but stops it from firing from here. The item stays enabled together with SaveRes and
    // triggers it.
    auto* saveResItem = new QAction(actionImage(5), "Сохранить кар&тинку", this);
    saveResItem->setShortcut(SaveRes->shortcut());
    saveResItem->setShortcutContext(Qt::WidgetShortcut); // shown in the menu; SaveRes owns the key
    setHint(saveResItem, "Сохранить картинку|Сохранить расчетную схему и эпюры  в файле JPG");
    saveResItem->setEnabled(SaveRes->isEnabled());
    connect(SaveRes, &QAction::enabledChanged, saveResItem, &QAction::setEnabled);
    connect(saveResItem, &QAction::triggered, SaveRes, &QAction::trigger);
    file->addAction(saveResItem);
    file->addAction(SaveSheet);
    file->addSeparator();
    createRecentFileItems(file);
    file->addSeparator();
    file->addAction(WindowClose);
    // SaveRes is in no menu, so it is added to the window to keep its Ctrl+R working.
    addAction(SaveRes);

    QMenu* view = menuBar()->addMenu("&Вид");
    view->addAction(ZoomAll);
    QMenu* show = view->addMenu("&Показывать");
    show->addActions({NFShow, NMShow, NQShow});
    show->addSeparator();
    show->addActions({NNumberShow, NGridShow, NMApproxShow});
    show->addSeparator();
    show->addAction(NDeflectionShow);
    view->addAction(NColors);

    QMenu* calculation = menuBar()->addMenu("&Расчет");
    calculation->addAction(Run);
    calculation->addAction(CalcElement);

    QMenu* help = menuBar()->addMenu("Помощь");
    help->addAction(NHelp);
    help->addAction(NAbout);
}

void TMainForm::createToolBar()
{
    ToolBar = addToolBar("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(16, 16));
    // A non-negative image replaces the action's icon on the button only. tbSaveData therefore
    // shows image 4, while SaveData keeps image 5.
    auto actionButton = [this](QAction* action, int image) {
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFixedWidth(27);
        if (image >= 0)
            button->setIcon(actionImage(image));
        ToolBar->addWidget(button);
        return button;
    };
    // These buttons are not actions. Qt toggles them on click, and btViewClick then copies their
    // state to the paired menu item.
    auto checkButton = [this](int image, bool down, const QString& hint) {
        auto* button = new QToolButton;
        button->setIcon(actionImage(image));
        button->setCheckable(true);
        button->setChecked(down);
        button->setAutoRaise(true);
        button->setFixedWidth(27);
        setHint(button, hint);
        connect(button, &QToolButton::clicked, this, [this, button] { btViewClick(button); });
        ToolBar->addWidget(button);
        return button;
    };

    tbOpen = actionButton(OpenData, -1);
    tbSaveData = actionButton(SaveData, 4);
    tbSaveRes = actionButton(SaveRes, -1);
    ToolBar->addSeparator();
    tbRun = actionButton(Run, -1);
    tbProfil = actionButton(CalcElement, -1);
    ToolBar->addSeparator();
    tbFShow = checkButton(6, true, "Показывать силы|Вкл/выкл показ на расчетной схеме сосредоточенных сил");
    tbMShow = checkButton(7, true, "Показывать моменты|Вкл/выкл показ на расчетной схеме крутящих моментов");
    tbQShow =
        checkButton(8, true, "Показывать распр.нагрузки|Вкл/выкл показ на расчетной схеме распределенных нагрузок");
    ToolBar->addSeparator();
    tbNumberShow = checkButton(9, false, "Номера/Значения|Переключатель режима отображения нагрузок");
    tbGridShow = checkButton(10, true, "Вкл/Выкл сетку|Переключатель режима отображения сетки");
    tbMApproxShow = checkButton(11, false,
                                "Вкл/Выкл Аппрксимацию момента|Переключатель режима отображения промежуточных "
                                "значений для эпюры M от распределенной нагрузки");
    tbDeflectionShow = checkButton(16, false,
                                   "Эпюра прогибов|Вкл/выкл упругую линию текущего сечения под эпюрой M: "
                                   "нормативные нагрузки, наибольший прогиб и допустимый");
    ToolBar->addSeparator();
    tbZoomAll = actionButton(ZoomAll, -1);
}

void TMainForm::createPicturePane()
{
    PanelScaleQM = new QWidget;
    PanelScaleQM->setFixedWidth(30);
    auto* scaleLayout = new QVBoxLayout(PanelScaleQM);
    scaleLayout->setContentsMargins(2, 2, 2, 2);
    btHidePageControl = new QToolButton;
    btHidePageControl->setText("<<");
    QFont bold = btHidePageControl->font();
    bold.setBold(true);
    btHidePageControl->setFont(bold);
    btHidePageControl->setFocusPolicy(Qt::NoFocus);
    setHint(btHidePageControl,
            "Убрать/Показать исходные данные|Убрать/Показать таблицы исходных данных, опции и т.д. (F2)");
    connect(btHidePageControl, &QToolButton::clicked, this, [this] { command([this] { btHidePageControlClick(); }); });
    // Both vertical scales start at ScaleMin. InvertedAppearance flips the direction in which
    // their values run along the slider.
    trbrQScaleCh =
        makeTrackBar<TrackBar>(Qt::Vertical, ScaleMin, ScaleMax, 5, ScalePageStep, 50, ScaleMin,
                               "Масштаб Q по Y|Изменяет вертикальный масштаб эпюры Q (Ctrl+PgUp/Ctrl+PgDown)");
    trbrMScaleCh = makeTrackBar<TrackBar>(Qt::Vertical, ScaleMin, ScaleMax, 5, ScalePageStep, 50, ScaleMin,
                                          "Масштаб M по Y|Изменяет вертикальный масштаб эпюры M (Alt+PgUp/Alt+PgDown)");
    for (QSlider* scale : {trbrQScaleCh, trbrMScaleCh}) {
        scale->setMinimumHeight(150);
        scale->setInvertedAppearance(true);
    }
    scaleLayout->addWidget(btHidePageControl, 0, Qt::AlignHCenter);
    scaleLayout->addWidget(trbrQScaleCh, 1, Qt::AlignHCenter);
    scaleLayout->addWidget(trbrMScaleCh, 1, Qt::AlignHCenter);

    PanelImage = new QWidget;
    auto* imageLayout = new QVBoxLayout(PanelImage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->setSpacing(0);
    trbrImageWidth = makeTrackBar<TrackBar>(
        Qt::Horizontal, ImageWidthMin, ImageWidthMax, 250, ImageWidthPageStep, 500, 1000,
        "Масштаб по X|Изменяет масштаб изображение балки и эпюр по оси X (Shift+PgUp/Shift+PgDown)");
    ScrollBoxImage = new QScrollArea;
    // A fixed-size widget lets the paint box keep its own width and scroll, instead of being
    // squeezed into the view.
    ScrollBoxImage->setWidgetResizable(false);
    setBackgroundColor(toQColor(InfoBackground));
    setHint(ScrollBoxImage, "|Графическое окно для расчетной схемы и эпюр");
    pbUP = new PaintBox;
    // The picture's width follows the X-scale slider, which starts at 1000 unless the range clamps
    // it.
    pbUP->resize(trbrImageWidth->value(), 270);
    ScrollBoxImage->setWidget(pbUP);
    imageLayout->addWidget(trbrImageWidth);
    imageLayout->addWidget(ScrollBoxImage, 1);

    auto* right = new QWidget;
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(PanelScaleQM);
    rightLayout->addWidget(PanelImage, 1);

    spltHor = new QSplitter(Qt::Horizontal);
    spltHor->setHandleWidth(5);
    spltHor->setOpaqueResize(false);
    spltHor->addWidget(PageControl);
    spltHor->addWidget(right);
    spltHor->setCollapsible(0, false);
    spltHor->setCollapsible(1, false);
    spltHor->setStretchFactor(0, 0);
    spltHor->setStretchFactor(1, 1);
    spltHor->setSizes({433, 800});
    // A page control narrower than 3 pixels counts as hidden, so the button then offers to show it
    // again (">>").
    connect(spltHor, &QSplitter::splitterMoved, this,
            [this] { btHidePageControl->setText(PageControl->width() < 3 ? ">>" : "<<"); });
}

void TMainForm::FormCreate()
{
    ConS("Консоль программы активирована...\r\n");

    TBeamResults& results = m_model->Results;
    // CalcDone is cleared first. If trbrMApproxChange runs on the value of 15 set below, it
    // therefore starts no calculation.
    results.CalcDone = results.QDiagramReady = results.MDiagramReady = false;
    results.RA = results.RB = 0.0;
    m_model->Params.Ry = 230.0;
    m_model->Params.GammaC = 0.95;
    m_model->Params.GammaF = 1.2;

    for (LoadPage& page : m_pages)
        page.count->setMaximum(LoadCapacity);
    m_model->View.MApproxSegments = 15;
    trbrMApprox->setValue(15);
    labelMApprox->setText("15");
    m_model->FCount = m_model->MCount = m_model->QCount = 0;

    sgFData->setHeaderTexts({"№", "Значение, кН", "Привязка, мм"});
    // The moment table takes the same headings as the force table.
    sgMData->setHeaderTexts(sgFData->headerTexts());
    sgQData->setHeaderTexts({"№", "Значение, кН", "Прив.нач, мм", "Прив.кон, мм"});
    // All tables are cleared before the counts are shown, so each count matches an empty table.
    for (LoadPage& page : m_pages)
        btDataClear(page.grid);
    for (LoadPage& page : m_pages)
        FMQCountShow(page.count);

    m_model->View.PageControlWidth = 433;
    for (LoadPage& page : m_pages)
        page.set->setIcon(setGlyph());
    m_model->View.QScale = trbrQScaleCh->value();
    m_model->View.MScale = trbrMScaleCh->value();
    trbrScaleChange(trbrQScaleCh);
    trbrScaleChange(trbrMScaleCh);

    ProgramDir = programDataFolder() + "/";
    SortamentDir = ProgramDir + ferun::CatalogueFolderName;
    UserSortamentDir = QString::fromStdString(ferun::userCatalogueFolder(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()));
    LoadAssortments();
    // The catalogue list is selected only when LoadAssortments found at least one catalogue.
    if (SortCount > 0)
        cmbSortament->setCurrentIndex(0); // its change handler fills the grid
    PageControl->setCurrentWidget(tshQ);
}

void TMainForm::ConS(const QString& message)
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // This removes every 't' from the pattern, the letter that adds the time-zone name.
    format.remove('t'); // hours, minutes and seconds, without the time zone
    const QString time = QLocale::system().toString(QTime::currentTime(), format.trimmed());
    QString text = "[" + time + "] - " + message;
    // Each line of the message becomes its own block of the console.
    text.replace("\r\n", "\n");
    // This is the index of the message's first block. An empty document still has one block, which
    // appendPlainText reuses, so the index is 0 there and not blockCount.
    const int firstBlock = Con->document()->isEmpty() ? 0 : Con->blockCount();
    Con->appendPlainText(text);
    // The console is only two lines high: the newest message is the one to see, all of it.
    showNewestMessage(Con, SplitterPageCtrl_Con, firstBlock);
}

void TMainForm::command(const std::function<void()>& action)
{
    // Only std::exception and its subclasses are caught. Any other exception leaves command.
    try {
        action();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, "Ferun", faultMessage(e, *m_model, decimalSeparator()));
    }
}

void TMainForm::RunExecute()
{
    ferun::RunExecute(*m_model);
    // The picture is redrawn only when the calculation finished. A failed run leaves the old
    // picture.
    if (m_model->Results.CalcDone)
        repaintPicture();
}

void TMainForm::repaintPicture() { pbUP->update(); }

void TMainForm::WindowCloseExecute() { close(); }

QString TMainForm::programDataFolder()
{
    // The data folder is searched from the executable's folder, using the help file's name as the
    // file to look for.
    return QString::fromStdString(ferun::findDataFolder(QCoreApplication::applicationDirPath().toStdString(),
                                                        helpFileName().toStdString()));
}

QString TMainForm::helpFileName()
{
    // The help file is named after the executable. Example: an executable named ferun gives
    // ferun.html.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".html";
}

QString TMainForm::helpDocumentPath() const
{
    return ProgramDir + helpFileName();
}

void TMainForm::HelpExecute()
{
    // The path is checked first, so a missing file and a missing HTML viewer give different
    // messages.
    const QString path = helpDocumentPath();
    if (!QFileInfo(path).isFile()) {
        QMessageBox::warning(this, "Ferun", QString("Файл справки не найден.\nОн должен лежать здесь: %1").arg(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        QMessageBox::warning(this, "Ferun",
                             QString("Не удалось открыть файл справки %1: в системе не назначена программа для "
                                     "просмотра страниц HTML.")
                                 .arg(path));
}

void TMainForm::AboutExecute() { AboutForm->exec(); }

void TMainForm::N10Click()
{
    ColorForm->show();
    ColorForm->raise();
    ColorForm->activateWindow();
}

void TMainForm::applyChosenColor(QWidget* swatch, const QColor& color)
{
    // The swatch is matched by identity. A swatch that matches none of these only causes a
    // repaint.
    if (swatch == ColorForm->pCLRBackground)
        setBackgroundColor(color);
    else if (swatch == ColorForm->pCLRepQ)
        m_model->View.QColor = fromQColor(color);
    else if (swatch == ColorForm->pCLRepM)
        m_model->View.MColor = fromQColor(color);
    else if (swatch == ColorForm->pCLRMain)
        m_model->View.MainColor = fromQColor(color);
    repaintPicture();
}

void TMainForm::trbrMApproxChange()
{
    // An existing result is recalculated at once, so the M diagram uses the new number of
    // segments.
    m_model->View.MApproxSegments = trbrMApprox->value();
    labelMApprox->setText(QString::number(trbrMApprox->value()));
    if (m_model->Results.CalcDone)
        RunExecute();
}

std::array<std::pair<QAction*, QToolButton*>, 7> TMainForm::viewToggles() const
{
    return {{{NFShow, tbFShow},
             {NMShow, tbMShow},
             {NQShow, tbQShow},
             {NNumberShow, tbNumberShow},
             {NGridShow, tbGridShow},
             {NMApproxShow, tbMApproxShow},
             {NDeflectionShow, tbDeflectionShow}}};
}

void TMainForm::NViewClick(QAction* item)
{
    // The menu item is flipped here because its triggered slot undid Qt's flip. The button then
    // copies the item's state. The deflection band changes the picture's height, so the size is
    // recomputed before the repaint.
    for (const auto& [menuItem, button] : viewToggles()) {
        if (menuItem != item)
            continue;
        menuItem->setChecked(!menuItem->isChecked());
        button->setChecked(menuItem->isChecked());
        if (menuItem == NDeflectionShow)
            sizePictureForBand();
        repaintPicture();
    }
}

void TMainForm::btViewClick(QToolButton* button)
{
    for (const auto& [menuItem, toolButton] : viewToggles()) {
        if (toolButton != button)
            continue;
        // Qt has already toggled the button, so the menu item takes its state unchanged.
        menuItem->setChecked(toolButton->isChecked());
        if (menuItem == NDeflectionShow)
            sizePictureForBand();
        repaintPicture();
    }
}

void TMainForm::btHidePageControlClick()
{
    // The two panes' total width is kept. Example: a total of 1233 and a page control 433 wide
    // give sizes {1, 1232} and store 433. The next click restores {433, 800}.
    const int total = spltHor->sizes().value(0) + spltHor->sizes().value(1);
    if (PageControl->width() < 3) {
        spltHor->setSizes({m_model->View.PageControlWidth, total - m_model->View.PageControlWidth});
    } else {
        m_model->View.PageControlWidth = PageControl->width();
        spltHor->setSizes({1, total - 1});
    }
    // The text is taken from the splitter's resulting sizes, because the splitter can refuse the
    // requested ones.
    btHidePageControl->setText(spltHor->sizes().value(0) < 3 ? ">>" : "<<");
    // A tooltip shown under the pointer belongs to whatever was there before the panes moved.
    QToolTip::hideText();
}

QString TMainForm::decimalSeparator() const { return QLocale::system().decimalPoint(); }

} // namespace ferun
