#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ferun {

// A block of cells as spreadsheets put it on the clipboard: cells separated by tabs, rows by line
// ends (LF, CR LF or CR), usually with a line end after the last row.
using TabBlock = QList<QStringList>;

// The rows of the text; the line end after the last row does not make an extra empty row.
TabBlock parseTabBlock(const QString& text);

// The text a spreadsheet takes back: tabs between cells, a line feed after every row.
QString tabBlockText(const TabBlock& rows);

} // namespace ferun
