/*
 * Two auto-repeating arrow buttons drive a position kept between m_minimum and m_maximum. Each
 * press goes through step, which either reports an out-of-range attempt with Direction None or
 * moves through setPosition and then emits clicked.
 */
#include "UpDown.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace ferun {

UpDown::UpDown(QWidget* parent) : QWidget(parent), m_down(new QToolButton(this)), m_up(new QToolButton(this))
{
    m_down->setArrowType(Qt::LeftArrow);
    m_up->setArrowType(Qt::RightArrow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {m_down, m_up}) {
        button->setAutoRepeat(true);
        // No focus, so pressing an arrow leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
}

void UpDown::setPosition(int position)
{
    if (position == m_position)
        return;
    const bool inRange = position >= m_minimum && position <= m_maximum;
    // Out of range gives None and no change: at 100 with maximum 100, setPosition(101) emits
    // changing with 101 and None, and the position stays 100.
    const Direction direction = !inRange ? Direction::None : position > m_position ? Direction::Up : Direction::Down;
    emit changing(this, position, direction);
    if (inRange)
        m_position = position;
}

void UpDown::stepUp() { step(+1); }

void UpDown::stepDown() { step(-1); }

void UpDown::step(int delta)
{
    const int target = m_position + delta;
    // At a boundary only changing fires with None; clicked is not emitted.
    if (target < m_minimum || target > m_maximum) {
        emit changing(this, target, Direction::None);
        return;
    }
    setPosition(target);
    emit clicked(this);
}

} // namespace ferun
