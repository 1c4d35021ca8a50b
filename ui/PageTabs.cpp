/*
 * Paints a tab bar whose icons stay upright: the style draws each tab's shape only, then the icon
 * is centred on it at the bar's pixel ratio, dimmed for a disabled tab.
 */
#include "PageTabs.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace ferun {

void UprightIconTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    auto drawTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QIcon::Mode mode = isTabEnabled(index) ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = option.icon.pixmap(iconSize(), devicePixelRatio(), mode);
        // The pixmap's device-independent size keeps the centring in widget coordinates on a
        // scaled screen.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        const QRect place(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        painter.drawPixmap(place, pixmap);
    };
    // The current tab overlaps its neighbours: it goes last.
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i);
    // With no tabs currentIndex() is -1, so no last draw is made.
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}

PageTabWidget::PageTabWidget(QWidget* parent) : QTabWidget(parent) { setTabBar(new UprightIconTabBar(this)); }

} // namespace ferun
