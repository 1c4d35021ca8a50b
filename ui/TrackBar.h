#pragma once

#include <QSlider>

namespace ferun {

// A slider that also highlights a stretch of its track from the minimum up to a selection end, so
// the user sees how far the value has grown (or, on the X scale, where the picture would just fit).
class TrackBar : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int selEnd() const { return m_selEnd; }
    void setSelEnd(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_selEnd = 0;
};

} // namespace ferun
