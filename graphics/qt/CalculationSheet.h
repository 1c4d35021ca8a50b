#pragma once

#include "BeamModel.h"
#include "LoadTableReading.h"
#include "SchemeDrawing.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>

#include <string>
#include <utility>
#include <vector>

namespace ferun {

// Everything one calculation sheet shows. The tables are the cells as typed (what the beam file
// holds), so the sheet shows exactly what the engineer entered.
struct SheetContents {
    QString fileName; // the beam file; empty for a beam never saved
    QDateTime made;
    std::int32_t span = 0;
    TableRows forces, moments, loads;
    // Description, value and unit, in the order of the window's parameter list.
    std::vector<std::array<QString, 3>> parameters;
    // The picture of the scheme and diagrams, drawn from `model` as the view `view` shows it.
    const BeamModel* model = nullptr;
    DrawingView view;
    QColor background = Qt::white;
    // The report of the last section calculation; none: the sheet says no section was calculated.
    std::vector<std::string> report;
};

// The design parameters as the window lists them, with the decimal separator `separator`.
std::vector<std::array<QString, 3>> designParameterRows(const BeamModel& model, const QString& separator);

// The sheet as an A4 PDF document: a title block, the span and the load tables, the parameters, the
// picture scaled to the page width (drawn as lines and text, not a bitmap), the report text and
// "Страница N из M" under every page. Needs a QGuiApplication (fonts), no display.
QByteArray calculationSheetPdf(const SheetContents& sheet);

} // namespace ferun
