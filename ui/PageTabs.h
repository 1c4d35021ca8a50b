#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace ferun {

// Tabs down the side draw their icons turned a quarter turn with the tab; this bar draws each
// icon upright in the middle of its tab.
class UprightIconTabBar : public QTabBar {
    Q_OBJECT

public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The input pane's page control: side tabs with upright icons.
class PageTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit PageTabWidget(QWidget* parent = nullptr);
};

} // namespace ferun
