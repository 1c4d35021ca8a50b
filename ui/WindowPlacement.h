#pragma once

class QShowEvent;
class QWidget;

namespace ferun {

// Centres a window on the screen it is shown on, not on its parent, every time it opens (a
// spontaneous show, such as restoring from the task bar, leaves it where the user put it).
void centreOnScreen(QWidget* window, const QShowEvent* event);

} // namespace ferun
