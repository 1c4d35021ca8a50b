#include "TabBlock.h"

#include <QRegularExpression>

namespace ferun {

TabBlock parseTabBlock(const QString& text)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    QStringList lines = text.split(lineEnd);
    // A spreadsheet ends its last row with a line end; the empty remainder is no row.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    TabBlock rows;
    rows.reserve(lines.size());
    for (const QString& line : lines)
        rows.append(line.split('\t'));
    return rows;
}

QString tabBlockText(const TabBlock& rows)
{
    QString text;
    for (const QStringList& row : rows)
        text += row.join('\t') + '\n';
    return text;
}

} // namespace ferun
