#pragma once

#include <QAction>
#include <QString>
#include <QWidget>

namespace ferun {

// A hint is "short|long": the short text is the tooltip, the long one goes to the status bar.
// Without a bar both are the same text; a hint that starts with the bar has no tooltip.
struct HintTexts {
    QString tooltip;
    QString status;
};

inline HintTexts splitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf('|');
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

template <class Target> void setHint(Target* target, const QString& hint)
{
    const HintTexts texts = splitHint(hint);
    target->setToolTip(texts.tooltip);
    target->setStatusTip(texts.status);
}

} // namespace ferun
