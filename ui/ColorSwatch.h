#pragma once

#include <QColor>
#include <QFrame>

namespace ferun {

// A colour sample to click: a panel with a sunken double bevel, filled with its colour. It takes the
// keyboard focus and is clicked by the left mouse button or by Space or Enter.
class ColorSwatch : public QFrame {
    Q_OBJECT

public:
    explicit ColorSwatch(const QColor& color, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_color;
};

} // namespace ferun
