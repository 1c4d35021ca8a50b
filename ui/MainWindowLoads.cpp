// The load pages: count controls, captions, the "set" and "clear" buttons, the keys in the tables,
// and the reading of a table into the model with its error report.

#include "MainWindow.h"

#include "Hints.h"
#include "Icons.h"
#include "LoadTableReading.h"
#include "PageTabs.h"
#include "TabBlock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace ferun {
namespace {

// Why `block` cannot go into the table at (row, column), or nothing when it fits: every row of the
// block as wide as its first, within the columns from `column` on, and its last row within `maxRows`.
std::optional<QString> pasteProblem(const TabBlock& block, int row, int column, int columnCount, int maxRows)
{
    // Rows are counted from 1, with row 0 above the data. A block of 3 rows pasted at row 5 ends
    // at row 7, so it is refused when `maxRows` is 6.
    const qsizetype lastRow = row + block.size() - 1;
    if (lastRow > maxRows)
        return QString("Вставка не выполнена: блок из %1 строк со строки %2 занял бы строки до %3, а в таблице "
                       "их не больше %4. Таблица не изменена.")
            .arg(block.size())
            .arg(row)
            .arg(lastRow)
            .arg(maxRows);
    // Columns from `column` to the last one. For example, with `columnCount` 4 and `column` 2, the
    // room is 2: columns 2 and 3. Column 0 holds the row number and is never pasted into.
    const qsizetype room = columnCount - column;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const qsizetype width = block[i].size();
        const QString where = QString("Вставка не выполнена: в строке %1 блока (строка %2 таблицы) столбцов %3, ")
                                  .arg(i + 1)
                                  .arg(row + i)
                                  .arg(width);
        // The width is checked against the room before it is compared with the first row. A row
        // that is too wide therefore reports the room, even when it also differs from the first
        // row.
        if (width > room)
            return where + QString("а с текущего столбца в таблице их %1. Таблица не изменена.").arg(room);
        // Row 0 always passes this test, so each later row is measured against the first.
        if (width != block[0].size())
            return where + QString("а в первой строке блока %1. Таблица не изменена.").arg(block[0].size());
    }
    // An empty block reaches here too: the loop never runs, so `block[0]` is never read.
    return std::nullopt;
}

} // namespace

// Builds one load page: a fixed-layout top panel and a `LoadGrid` below it. Every user action is
// routed through `command`. The null members of `p` are filled in below. The grid starts disabled
// until the count is raised above zero.
TMainForm::LoadPage TMainForm::createLoadPage(LoadKind kind, const QString& captionPrefix, int columns)
{
    LoadPage p{kind, captionPrefix, new QWidget, nullptr, nullptr, nullptr, nullptr, nullptr};
    auto* layout = new QVBoxLayout(p.page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The top panel places its controls at fixed pixel positions.
    auto* panel = new QWidget;
    // 45 pixels holds the caption (y 0–17) and the controls (y 20–42), and the Q page's slider (y
    // 17–43).
    panel->setFixedHeight(45);
    p.caption = new QLabel(panel);
    p.caption->setGeometry(4, 0, 420, 17);
    p.count = new UpDown(panel);
    p.count->setGeometry(4, 20, 49, 22);
    p.set = new QToolButton(panel);
    p.set->setGeometry(56, 20, 25, 22);
    p.set->setFocusPolicy(Qt::NoFocus);
    p.clear = new QToolButton(panel);
    p.clear->setGeometry(84, 20, 25, 22);
    p.clear->setFocusPolicy(Qt::NoFocus);
    p.clear->setIcon(clearGlyph());
    p.clear->setText(".");
    p.clear->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(panel);

    p.grid = new LoadGrid(columns);
    p.grid->setEnabled(false);
    // `swallowed` is set inside the `command` wrapper and returned only after `command` has
    // returned. The result is true only for the arrow keys that `sgDataKeyDown` wraps to another
    // row.
    p.grid->onKeyDown = [this](LoadGrid& grid, int key) {
        bool swallowed = false;
        command([&] { swallowed = sgDataKeyDown(grid, key); });
        return swallowed;
    };
    // A paste goes through `pasteIntoTable`, which checks the whole block before writing any cell.
    p.grid->onPaste = [this](LoadGrid& grid, const QString& text) { command([&] { pasteIntoTable(grid, text); }); };
    layout->addWidget(p.grid, 1);

    // `changing` carries a direction. `NagrCountChange` ignores changes without one.
    connect(p.count, &UpDown::changing, this, [this](UpDown* sender, int value, UpDown::Direction direction) {
        command([=, this] { NagrCountChange(sender, value, direction); });
    });
    // A click on the counter only refreshes the caption, through `FMQCountShow`.
    connect(p.count, &UpDown::clicked, this, [this](UpDown* sender) { command([=, this] { FMQCountShow(sender); }); });
    // The grid pointer is copied out because `p` is local and returned by value. A lambda holding
    // `p` by reference would outlive it.
    LoadGrid* grid = p.grid;
    connect(p.set, &QToolButton::clicked, this, [this, grid] { command([=, this] { btDataSetClick(grid); }); });
    connect(p.clear, &QToolButton::clicked, this, [this, grid] { command([=, this] { btDataClear(grid); }); });

    // Only the distributed-load page gets the slider. `trbrMApprox` and `labelMApprox` hold a
    // single slider, so a second `Dist` page would replace them.
    if (kind == LoadKind::Dist) {
        trbrMApprox = new QSlider(Qt::Horizontal, panel);
        // The slider runs from 10 to 50 in steps of 2, starting at 15.
        trbrMApprox->setRange(10, 50);
        trbrMApprox->setSingleStep(2);
        trbrMApprox->setPageStep(2);
        trbrMApprox->setTickInterval(10);
        trbrMApprox->setTickPosition(QSlider::TicksBelow);
        trbrMApprox->setValue(15);
        trbrMApprox->setFocusPolicy(Qt::ClickFocus);
        trbrMApprox->setGeometry(120, 17, 150, 26);
        setHint(trbrMApprox, "Аппроксимация эп.M|Количество участков, на которых будет вычисляться момент от "
                             "распределенной нагрузки");
        // The label is written by hand because `setValue(15)` ran before the `valueChanged`
        // connection below, so no handler updated it.
        labelMApprox = new QLabel("15", panel);
        labelMApprox->setGeometry(276, 22, 30, 17);
        connect(trbrMApprox, &QSlider::valueChanged, this, [this] { command([this] { trbrMApproxChange(); }); });
    }
    return p;
}

// The parameter and welded pages are built first because `tshParameter` and `tshSvarn` are needed
// in the tab list further down.
void TMainForm::createInputPane()
{
    PageControl = new PageTabWidget;
    PageControl->setTabPosition(QTabWidget::West);
    PageControl->setFocusPolicy(Qt::NoFocus);
    PageControl->tabBar()->setCursor(Qt::PointingHandCursor);
    PageControl->setMinimumWidth(1);
    PageControl->setIconSize(QSize(16, 16));

    createParameterPage();
    createWeldedPage();

    // Column 0 of each table holds the row number, so F and M have 2 data columns and Q has 3. The
    // `m_pages` order (F, M, Q) is also the index used by `m_tableFailed`.
    m_pages[0] = createLoadPage(LoadKind::Force, "F (сосредоточенная сила - [", 3);
    m_pages[1] = createLoadPage(LoadKind::Moment, "M (изгибающий момент - [", 3);
    m_pages[2] = createLoadPage(LoadKind::Dist, "Q (равномерно-распределенная нагрузка - [", 4);
    // The individual members alias the page parts under the names the rest of the window uses.
    tshF = m_pages[0].page;
    tshM = m_pages[1].page;
    tshQ = m_pages[2].page;
    labelF = m_pages[0].caption;
    LabelM = m_pages[1].caption;
    LabelQ = m_pages[2].caption;
    updnFCount = m_pages[0].count;
    updnMCount = m_pages[1].count;
    updnQCount = m_pages[2].count;
    btFDataSet = m_pages[0].set;
    btMDataSet = m_pages[1].set;
    btQDataSet = m_pages[2].set;
    btFDataClear = m_pages[0].clear;
    btMDataClear = m_pages[1].clear;
    btQDataClear = m_pages[2].clear;
    sgFData = m_pages[0].grid;
    sgMData = m_pages[1].grid;
    sgQData = m_pages[2].grid;
    sgFData->setFocusPolicy(Qt::ClickFocus); // the force table is no tab stop

    setHint(updnFCount, "Количество сил|Изменить число сосредоточенных сил, приложенных к балке");
    setHint(updnMCount, "Количество моментов|Изменить число крутящих моментов, приложенных к балке");
    setHint(updnQCount, "Количество распр. нагрузок|Изменить число распределенных нагрузок, приложенных к балке");
    setHint(btFDataSet, "Установить силу(ы)|Ввод исходных данных о сосредоточенных силах");
    setHint(btMDataSet, "Установить момент(ы)|Ввод исходных данных о моментах");
    setHint(btQDataSet, "Установить распр.нагрузку(и)|Ввод исходных данных о распределенных нагрузках");
    setHint(btFDataClear, "Очистить|Очистить таблицу исходных данных сосредоточенных сил");
    setHint(btMDataClear, "Очистить|Очистить таблицу исходных данных крутящих моментов");
    setHint(btQDataClear, "Очистить|Очистить таблицу исходных данных распределенных сил");

    // Each page is paired with the image index given to `actionImage`. The array order is the tab
    // order.
    const std::pair<QWidget*, int> pages[] = {{tshParameter, 17}, {tshSvarn, 15}, {tshF, 6}, {tshM, 7}, {tshQ, 8}};
    for (const auto& [page, image] : pages)
        PageControl->addTab(page, actionImage(image), QString());
    // Only the force tab gets both a tooltip and a status tip from its split hint. The other tabs
    // get just the tooltip set from `tabNames`.
    const HintTexts forceHint = splitHint("Ввод сосредоточенных сил|Таблица исходных данных для сосредоточенных сил");
    PageControl->setTabToolTip(PageControl->indexOf(tshF), forceHint.tooltip);
    tshF->setStatusTip(forceHint.status);
    // The tabs carry only images: a tooltip names what each page holds.
    const std::pair<QWidget*, const char*> tabNames[] = {
        {tshParameter, "Расчетные параметры и подбор сечения"},
        {tshSvarn, "Сварное двутавровое сечение"},
        {tshM, "Ввод сосредоточенных моментов"},
        {tshQ, "Ввод распределенных нагрузок"},
    };
    // `indexOf` works here because every page was added as a tab above.
    for (const auto& [page, name] : tabNames)
        PageControl->setTabToolTip(PageControl->indexOf(page), name);
}

// This is a linear search over the three pages. It matches the counter, grid, set and clear
// buttons, but not the caption or the page widget; anything else throws `std::logic_error`.
TMainForm::LoadPage& TMainForm::pageOf(const QObject* control)
{
    for (LoadPage& page : m_pages)
        if (control == page.count || control == page.grid || control == page.set || control == page.clear)
            return page;
    throw std::logic_error("not a control of a load page");
}

// The grid is resized to the new count. Row 0 stays above the data, and rows 1..`newValue` hold
// loads.
void TMainForm::NagrCountChange(UpDown* sender, int newValue, UpDown::Direction direction)
{
    // A change that carries no direction is ignored.
    if (direction == UpDown::Direction::None)
        return;
    LoadGrid* grid = pageOf(sender).grid;
    // Typed text belongs to the row it was typed in, not to a row about to be hidden and reset.
    grid->commitEditor();
    // At zero the grid is only disabled. Its rows and cells are left as they were.
    if (newValue == 0) {
        grid->setEnabled(false);
        return;
    }
    grid->setEnabled(true);
    // Note that `setCell` takes (column, row) while `moveTo` takes (row, column). With a count of
    // 3, the grid gets 4 rows (0–3), and row 4 is set to "4", "0", "0"…
    grid->setGridRowCount(newValue + 1);
    // The first row past the end stays numbered and zeroed, so one step up shows a fresh row.
    const int fresh = newValue + 1;
    grid->setCell(0, fresh, QString::number(fresh));
    for (int c = 1; c < grid->columnCount(); ++c)
        grid->setCell(c, fresh, "0");
    // If the cursor sat on a row that is now hidden (say row 5 when the count drops to 3), it
    // moves to row 3 in the same column.
    if (grid->currentGridRow() > newValue)
        grid->moveTo(newValue, grid->currentGridColumn());
}

// For example, the force page at position 2 shows "F (сосредоточенная сила - [2])".
void TMainForm::FMQCountShow(UpDown* sender)
{
    LoadPage& page = pageOf(sender);
    page.caption->setText(page.captionPrefix + QString::number(sender->position()) + "])");
}

// The set button only rereads the table into the model.
void TMainForm::btDataSetClick(LoadGrid* grid) { sgDataSet(grid); }

// The open editor is committed first, so its text is not written back over the reset.
void TMainForm::btDataClear(LoadGrid* grid)
{
    grid->commitEditor();
    // Every row from 1 up is renumbered and zeroed. The count stays the same, and `sgDataSet` then
    // loads the zeros into the model.
    for (int r = 1; r < grid->gridRowCount(); ++r) {
        grid->setCell(0, r, QString::number(r));
        for (int c = 1; c < grid->columnCount(); ++c)
            grid->setCell(c, r, "0");
    }
    sgDataSet(grid);
}

// Only Return/Enter on the last row and Left/Right at the edge columns do anything special. Each
// of the four handled keys rereads the table and reruns the calculation. Any other key returns
// false without touching the model.
bool TMainForm::sgDataKeyDown(LoadGrid& grid, int key)
{
    const int r = grid.currentGridRow();
    const int c = grid.currentGridColumn();
    const int R = grid.gridRowCount();
    const int C = grid.columnCount();
    bool swallowed = false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the last shown row raises the counter. The caption is refreshed here directly.
        if (r == R - 1) {
            UpDown* count = pageOf(&grid).count;
            count->stepUp();
            FMQCountShow(count);
            // Handled after this key: it lands the cursor in the new row (or wraps to column 1).
            QCoreApplication::postEvent(&grid, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        }
        break;
    case Qt::Key_Right:
        grid.commitEditor();
        // Right in the last column wraps to column 1 of the next row, or of the same row if it is
        // the last. With C = 3, c = 2, r = 4 and R = 6, the cursor moves to row 5, column 1.
        if (c == C - 1) {
            grid.moveTo(r < R - 1 ? r + 1 : r, 1);
            swallowed = true;
        }
        break;
    case Qt::Key_Left:
        grid.commitEditor();
        // Left in column 1 wraps to the last column of the previous row. Column 0, the number, is
        // never landed on.
        if (c == 1) {
            grid.moveTo(r > 1 ? r - 1 : r, C - 1);
            swallowed = true;
        }
        break;
    default:
        return false;
    }
    // This also runs when the key was not swallowed, so a plain move between cells still commits
    // and recomputes.
    sgDataSet(&grid);
    RunExecute();
    return swallowed;
}

// Reads one table into the model and records whether it failed. A failure is shown by switching to
// the page and moving to the offending row. The span and the system decimal separator are passed,
// so the same rows can be accepted or rejected when either changes.
void TMainForm::sgDataSet(LoadGrid* grid)
{
    const LoadPage& page = pageOf(grid);
    grid->commitEditor(); // the table is read as it shows, a cell being edited included
    const auto failure =
        ReadLoadTable(page.kind, grid->dataRows(), m_model->Params.Span, *m_model, decimalSeparator().toStdString());
    // `page` refers into `m_pages`, so the pointer difference is its index: 0 for F, 1 for M, 2
    // for Q.
    m_tableFailed[static_cast<std::size_t>(&page - m_pages.data())] = failure.has_value();
    // The count is refreshed on every read, so a corrected table clears its own flag.
    showTableErrorCount();
    if (failure)
        showDataError(QString::fromStdString(failure->message), grid, failure->row);
    // More distributed loads push the diagrams down: the picture grows so that none is cut off.
    if (pbUP->height() < pictureHeight())
        pbUP->resize(pbUP->width(), pictureHeight());
    repaintPicture();
}

void TMainForm::showTableErrorCount()
{
    // The status label may not exist yet; the count is then simply not shown.
    if (!stTableErrors)
        return;
    // Counts the pages whose last read failed, from 0 to 3. The text is updated even while the
    // label is hidden.
    const auto failed = std::count(m_tableFailed.begin(), m_tableFailed.end(), true);
    stTableErrors->setVisible(failed > 0);
    stTableErrors->setText(QString("Ошибок в таблицах нагрузок: %1 (все сообщения — в консоли)").arg(failed));
}

void TMainForm::pasteIntoTable(LoadGrid& grid, const QString& text)
{
    // An empty paste changes nothing and reads nothing.
    if (text.isEmpty())
        return;
    // The anchor is clamped to row 1 and column 1, so a cursor on row 0 or the number column still
    // pastes into data cells. For example, (0,0) becomes (1,1).
    const TabBlock block = parseTabBlock(text);
    const int row = std::max(grid.currentGridRow(), 1);
    const int column = std::max(grid.currentGridColumn(), 1);
    UpDown* count = pageOf(&grid).count;
    // The limit is the counter's maximum, not the rows now shown, so a paste may lengthen the
    // table. A refusal only beeps and logs.
    if (const auto problem = pasteProblem(block, row, column, grid.columnCount(), count->maximum())) {
        QApplication::beep();
        ConS(*problem);
        return;
    }
    // The count grows to cover the last pasted row. With 3 rows shown and 4 pasted at row 2, the
    // count becomes 5.
    const int shownRows = count->position();
    const int lastRow = row + static_cast<int>(block.size()) - 1;
    if (lastRow > shownRows) {
        count->setPosition(lastRow);
        FMQCountShow(count);
    }
    for (int i = 0; i < block.size(); ++i) {
        const int r = row + i;
        const QStringList& cells = block[i];
        // Cells outside the pasted columns keep their text, except that empty cells in newly shown
        // rows get "0".
        for (int c = 1; c < grid.columnCount(); ++c) {
            if (c >= column && c - column < cells.size())
                grid.setCell(c, r, cells[c - column]);
            else if (r > shownRows && grid.cell(c, r).isEmpty())
                grid.setCell(c, r, "0"); // a row never shown before starts zeroed, as a stepped-up one does
        }
        // Newly shown rows get their number in column 0. Rows already shown keep theirs.
        if (r > shownRows)
            grid.setCell(0, r, QString::number(r));
    }
    // Read as an edit would be: the first wrong row is reported and becomes current.
    sgDataSet(&grid);
    // `RunExecute` follows the read, as after an edited key.
    RunExecute();
}

// Reports a table error: beeps, switches to the table's tab, and moves to the failing row in the
// current column. The message goes to the console.
void TMainForm::showDataError(const QString& message, LoadGrid* grid, int row)
{
    QApplication::beep();
    PageControl->setCurrentWidget(pageOf(grid).page);
    grid->moveTo(row, grid->currentGridColumn());
    // A table disabled by a zero count is not given focus.
    if (grid->isEnabled())
        grid->setFocus();
    ConS(message);
}

} // namespace ferun
