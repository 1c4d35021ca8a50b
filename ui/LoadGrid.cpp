/*
 * Turns a table widget into a load grid whose rows are counted as the user sees them: grid row r
 * is widget row r−1, and m_rowCount is the header plus the shown data rows. Surplus widget rows
 * are hidden rather than removed, so shrinking the count and growing it again brings their texts
 * back. Enter, Right and Left take one path whether or not a cell editor is open: the delegate's
 * event filter and keyPressEvent both call processKey, which lets onKeyDown act first and then
 * moves the cell itself. Copy writes the selected rows as tab-separated text, and paste is handed
 * to onPaste.
 */
#include "LoadGrid.h"

#include "TabBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ferun {
namespace {

// Return and Enter both count as Enter. Alt and Ctrl are not checked here, so callers that need to
// rule them out must check the modifiers themselves.
bool isHandledKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right || key == Qt::Key_Left;
}

// Enter, Right and Left typed into a cell editor reach the table's handling, as they do when no
// editor is open; everything else edits the text.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(LoadGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    // Returning true keeps the key from the editor. processKey closes the editor with
    // commitEditor, so the text typed so far is kept.
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (isHandledKey(key)) {
                m_grid->processKey(key);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    LoadGrid* m_grid;
};

} // namespace

// The table starts with one data row, because setGridRowCount(2) counts the header too.
LoadGrid::LoadGrid(int columns, QWidget* parent) : QTableWidget(0, columns, parent)
{
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumSectionSize(16);
    horizontalHeader()->setDefaultSectionSize(80);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The number column is narrow, yet wide enough for row 5000 in this font.
    setColumnWidth(0, std::max(25, fontMetrics().horizontalAdvance("5000") + 8));
    // A range of rows can be selected for copying.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setGridRowCount(2);
    // The number column is fixed: the current cell never stays in it.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (column == 0 && row >= 0)
            setCurrentCell(row, 1);
    });
}

// This never shrinks the widget. Example: 5 widget rows and setGridRowCount(3) give dataRows 2, so
// rows 0–1 are shown, rows 2–4 are hidden with their texts, and m_rowCount is 3. A value of 0 or 1
// leaves no data rows and m_rowCount at 1.
void LoadGrid::setGridRowCount(int rowCount)
{
    const int dataRows = std::max(rowCount - 1, 0);
    if (QTableWidget::rowCount() < dataRows)
        setRowCount(dataRows);
    for (int i = 0; i < QTableWidget::rowCount(); ++i)
        setRowHidden(i, i >= dataRows);
    m_rowCount = dataRows + 1;
}

// Row 1 reads widget row 0. A cell with no item, such as one never set, reads as an empty string.
QString LoadGrid::cell(int column, int row) const
{
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

// This can write past the count, for example while a file fills the grid. With m_rowCount 3,
// setCell(1, 5, …) grows the widget to 5 rows and hides rows 2–4 until the count reaches them.
// Number-column items are created read-only and styled as headings.
void LoadGrid::setCell(int column, int row, const QString& text)
{
    if (QTableWidget::rowCount() < row) {
        const int first = QTableWidget::rowCount();
        setRowCount(row);
        for (int i = first; i < row; ++i)
            setRowHidden(i, i >= m_rowCount - 1);
    }
    QTableWidgetItem* it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        if (column == 0) {
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(palette().button());
            it->setTextAlignment(Qt::AlignCenter);
        }
        setItem(row - 1, column, it);
    }
    it->setText(text);
}

void LoadGrid::setHeaderTexts(const QStringList& texts)
{
    setHorizontalHeaderLabels(texts);
    // Data columns are 80 pixels wide, or as wide as their heading needs in this font.
    const QFontMetrics metrics(horizontalHeader()->font());
    // The loop starts at column 1 so the number column keeps the width the constructor gave it.
    for (int c = 1; c < columnCount() && c < texts.size(); ++c)
        setColumnWidth(c, std::max(80, metrics.horizontalAdvance(texts[c]) + 12));
}

QStringList LoadGrid::headerTexts() const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << (horizontalHeaderItem(c) ? horizontalHeaderItem(c)->text() : QString());
    return texts;
}

// The header row and rows past the count are ignored, and column 0 becomes 1.
void LoadGrid::moveTo(int row, int column)
{
    if (row >= 1 && row < m_rowCount)
        setCurrentCell(row - 1, std::max(column, 1));
}

// Each row includes the number column's text at index 0.
TableRows LoadGrid::dataRows() const
{
    TableRows rows;
    rows.reserve(static_cast<std::size_t>(m_rowCount - 1));
    for (int r = 1; r < m_rowCount; ++r) {
        TableRow row;
        row.reserve(static_cast<std::size_t>(columnCount()));
        for (int c = 0; c < columnCount(); ++c)
            row.push_back(cell(c, r).toStdString());
        rows.push_back(std::move(row));
    }
    return rows;
}

void LoadGrid::commitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // commitData stores the editor's text in the item before closeEditor removes the editor.
        // NoHint leaves the current cell where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void LoadGrid::processKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter closes an open editor (keeping its text) and otherwise opens one, after the handler.
        const bool editing = state() == QAbstractItemView::EditingState;
        commitEditor();
        const bool swallowed = onKeyDown && onKeyDown(*this, key);
        if (!swallowed && !editing && currentIndex().isValid())
            edit(currentIndex());
        return;
    }
    if (onKeyDown && onKeyDown(*this, key))
        return;
    ownKeyHandling(key);
}

void LoadGrid::ownKeyHandling(int key)
{
    commitEditor();
    const int column = currentColumn();
    // Right stops at the last column, and Left stops at column 1.
    if (key == Qt::Key_Right && column + 1 < columnCount())
        setCurrentCell(currentRow(), column + 1);
    else if (key == Qt::Key_Left && column > 1)
        setCurrentCell(currentRow(), column - 1);
}

QList<int> LoadGrid::selectedGridRows() const
{
    QList<int> rows;
    // Selection ranges can overlap and can reach hidden rows. Example: with m_rowCount 4, widget
    // ranges 0–2 and 2–3 give 1,2,3,3,4. Row 4 is dropped as hidden, and the sort and unique steps
    // below leave 1,2,3.
    for (const QTableWidgetSelectionRange& range : selectedRanges())
        for (int r = range.topRow() + 1; r <= range.bottomRow() + 1; ++r)
            if (r < m_rowCount)
                rows.append(r);
    if (rows.isEmpty() && currentGridRow() >= 1 && currentGridRow() < m_rowCount)
        rows.append(currentGridRow());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString LoadGrid::rowsText(const QList<int>& rows) const
{
    TabBlock block;
    for (int r : rows) {
        QStringList cells;
        // The number column is left out of the copied text.
        for (int c = 1; c < columnCount(); ++c)
            cells << cell(c, r);
        block.append(cells);
    }
    return tabBlockText(block);
}

void LoadGrid::keyPressEvent(QKeyEvent* event)
{
    // A cell editor takes its own Ctrl+C and Ctrl+V; these are the table's, outside an editor.
    if (event->matches(QKeySequence::Copy)) {
        if (const QList<int> rows = selectedGridRows(); !rows.isEmpty())
            QApplication::clipboard()->setText(rowsText(rows));
        // The key is accepted even when there is nothing to copy.
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (onPaste)
            onPaste(*this, QApplication::clipboard()->text());
        event->accept();
        return;
    }
    // Keys combined with Ctrl or Alt fall through to the table's default handling.
    if (isHandledKey(event->key()) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        processKey(event->key());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace ferun
