#include "ConsolePane.h"

#include "AppSettings.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>

#include <cmath>

namespace ferun {
namespace {

const char* const HeightKey = "console/height";

} // namespace

void setUpConsoleWrapping(QPlainTextEdit* console)
{
    console->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A path has no blanks to break at: break it anywhere rather than scroll sideways.
    console->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    console->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void showNewestMessage(QPlainTextEdit* console, QSplitter* splitter, int firstBlock)
{
    const QTextDocument* document = console->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    qreal messageHeight = 0;
    for (QTextBlock block = document->findBlockByNumber(firstBlock); block.isValid(); block = block.next())
        messageHeight += layout->blockBoundingRect(block).height();
    const int frame = console->height() - console->viewport()->height();
    const int needed = static_cast<int>(std::ceil(messageHeight + 2 * document->documentMargin())) + frame;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2 && console->isVisible() && needed > sizes[1]) {
        const int total = sizes[0] + sizes[1];
        const int height = std::min(needed, total / 2);
        if (height > sizes[1])
            splitter->setSizes({total - height, height});
    }
    console->moveCursor(QTextCursor::End);
    console->verticalScrollBar()->setValue(console->verticalScrollBar()->maximum());
    if (needed > splitter->sizes().value(1)) {
        // Taller than the console may grow: show its beginning, the rest is a scroll away.
        console->setTextCursor(QTextCursor(document->findBlockByNumber(firstBlock))); // scrolls to it
    }
}

void restoreConsoleHeight(QSplitter* splitter)
{
    bool ok = false;
    const int height = openAppSettings()->value(HeightKey).toInt(&ok);
    const QList<int> sizes = splitter->sizes();
    if (!ok || height < 1 || sizes.size() != 2)
        return;
    // The picture pane takes whatever is left when the window is laid out.
    splitter->setSizes({sizes[0], height});
}

void rememberConsoleHeight(const QSplitter* splitter)
{
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2)
        openAppSettings()->setValue(HeightKey, sizes[1]);
}

} // namespace ferun
