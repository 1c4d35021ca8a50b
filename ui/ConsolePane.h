#pragma once

class QPlainTextEdit;
class QSplitter;

namespace ferun {

// The console under the picture: long lines wrap (a deep file path included), the newest message is
// always seen whole, and the height the user drags it to is kept between runs.

void setUpConsoleWrapping(QPlainTextEdit* console);

// Scrolls to the end and, when the message starting at block `firstBlock` is taller than the console,
// makes the console taller (up to half of the splitter) so that all of it shows.
void showNewestMessage(QPlainTextEdit* console, QSplitter* splitter, int firstBlock);

// The console is the splitter's second pane; its height lives in the application's settings.
void restoreConsoleHeight(QSplitter* splitter);
void rememberConsoleHeight(const QSplitter* splitter);

} // namespace ferun
