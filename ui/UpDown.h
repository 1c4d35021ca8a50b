#pragma once

#include <QWidget>

class QToolButton;

namespace ferun {

// A horizontal up-down pair of arrow buttons holding a position in min..max, with no text of its own.
// `changing` fires before the position changes (with the direction None when the step would leave
// the range); `clicked` fires after a button press has changed it.
class UpDown : public QWidget {
    Q_OBJECT

public:
    enum class Direction { None, Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    void setMaximum(int maximum) { m_maximum = maximum; }

    // As if the user had stepped from the current position to `position` (nothing when equal).
    void setPosition(int position);
    // The up or down arrow pressed.
    void stepUp();
    void stepDown();

signals:
    void changing(ferun::UpDown* sender, int newValue, ferun::UpDown::Direction direction);
    void clicked(ferun::UpDown* sender);

private:
    void step(int delta);

    QToolButton* m_down;
    QToolButton* m_up;
    int m_position = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};

} // namespace ferun
