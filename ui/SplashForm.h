#pragma once

#include <QWidget>

namespace ferun {

// The borderless window shown while the main window is being created.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget* parent = nullptr);
};

} // namespace ferun
