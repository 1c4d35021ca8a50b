#pragma once

#include "CalculationSheet.h"

#include <optional>

class QWidget;

namespace ferun {

// Asks for the title block of a calculation sheet (object, element mark, made by, checked by),
// starting from what the last sheet had (kept in the program's settings), and keeps the answer for
// the next sheet. Nothing when the user cancels.
std::optional<SheetTitle> askSheetTitle(QWidget* parent);

// The title block of the last sheet, as the settings keep it.
SheetTitle lastSheetTitle();

} // namespace ferun
