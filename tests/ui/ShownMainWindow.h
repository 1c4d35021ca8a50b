#pragma once

#include "MainWindow.h"

#include <QTest>

#include <memory>

namespace ferun::testing_ui {

// The main window as the user first sees it: shown, active, 1200 × 800. Null when the window never
// became active.
inline std::unique_ptr<TMainForm> shownMainWindow()
{
    auto window = std::make_unique<TMainForm>();
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

} // namespace ferun::testing_ui
