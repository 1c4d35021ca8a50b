#include "MainWindow.h"

namespace ferun {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), m_model(std::make_unique<BeamModel>())
{
    setWindowTitle("Ferun");
    resize(1000, 700);
}

TMainForm::~TMainForm() = default;

} // namespace ferun
