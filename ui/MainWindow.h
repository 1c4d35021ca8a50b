#pragma once

#include "BeamModel.h"

#include <QMainWindow>

#include <memory>

namespace ferun {

// The calculator's main window; it owns the one beam model.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    BeamModel& model() { return *m_model; }

private:
    std::unique_ptr<BeamModel> m_model;
};

} // namespace ferun
