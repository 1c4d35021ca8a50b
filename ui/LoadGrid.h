#pragma once

#include "LoadTableReading.h"

#include <QTableWidget>

#include <functional>

namespace ferun {

// A load table: a fixed header row and a fixed number column, data rows 1..R−1 edited in place.
// Rows past the row count are hidden, not dropped, so they keep their texts.
// Rows and columns are addressed as the user sees them: row 1 is the first data row, column 0 the
// number column.
class LoadGrid : public QTableWidget {
    Q_OBJECT

public:
    LoadGrid(int columns, QWidget* parent = nullptr);

    // R: the header row plus the data rows.
    int gridRowCount() const { return m_rowCount; }
    void setGridRowCount(int rowCount);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    void setHeaderTexts(const QStringList& texts);
    QStringList headerTexts() const;

    int currentGridRow() const { return currentRow() + 1; }
    int currentGridColumn() const { return currentColumn(); }
    void moveTo(int row, int column);

    // The data rows as the table reading and the beam file take them.
    TableRows dataRows() const;

    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Ends cell editing, keeping the typed text.
    void commitEditor();

    // The window's handler of Enter, Right and Left; returns true to swallow the key.
    std::function<bool(LoadGrid&, int key)> onKeyDown;

    // Handles one of Enter, Right, Left: the window's handler first, then the table's own movement.
    void processKey(int key);

    // The window's handler of Ctrl+V outside a cell editor, given the clipboard text.
    std::function<void(LoadGrid&, const QString& text)> onPaste;

    // The shown data rows touched by the selection, in order; the current row when none is selected.
    QList<int> selectedGridRows() const;
    // The data columns of `rows`, as a spreadsheet takes them from the clipboard.
    QString rowsText(const QList<int>& rows) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ownKeyHandling(int key);

    int m_rowCount = 1;
};

} // namespace ferun
