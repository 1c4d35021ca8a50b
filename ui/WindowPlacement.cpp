/*
 * Moves a window so its whole frame is centred on the free area of its screen, or on the primary
 * screen when it has none.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace ferun {

void centreOnScreen(QWidget* window, const QShowEvent* event)
{
    if (event->spontaneous())
        return;
    const QScreen* shownOn = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    QRect frame = window->frameGeometry();
    // The frame includes the title bar, and the available area excludes task bars.
    frame.moveCenter(shownOn->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace ferun
