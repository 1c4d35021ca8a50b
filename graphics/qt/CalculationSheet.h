#pragma once

#include "BeamModel.h"
#include "LoadTableReading.h"
#include "SectionOutcome.h"
#include "SheetText.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ferun {

// Who and what the calculation is for: the title block of every sheet and the footer of each page.
struct SheetTitle {
    QString object;  // the building or structure
    QString element; // the element's mark, for example "Б-1"
    QString author;  // made by
    QString checker; // checked by
};

// Everything one calculation sheet shows. The tables are the cells as typed (what the beam file
// holds); rows whose value is zero are left out of the sheet.
struct SheetContents {
    SheetTitle title;
    QString fileName; // the beam file; empty for a beam never saved
    QDateTime made;
    std::int32_t span = 0;
    TableRows forces, moments, loads;
    std::string decimalSeparator = ".";
    // Description, value and unit, in the order of the window's parameter list.
    std::vector<std::array<QString, 3>> parameters;
    // The beam with its analysis; the sheet draws its scheme and diagrams for the page.
    const BeamModel* model = nullptr;
    // The section designed for these loads and parameters; none: the sheet says none was designed.
    std::optional<SheetSection> section;
    // The report of that section, the sheet's appendix.
    std::vector<std::string> report;
};

// The design parameters as the window lists them, with the decimal separator `separator`, and the
// options beside the specified check.
std::vector<std::array<QString, 3>> designParameterRows(const BeamModel& model, const QString& separator,
                                                        SectionOptions options = {});

// The sheet as an A4 PDF document, in the order a checker reads it: the title block with the
// conclusion, the initial data, the scheme and diagrams drawn for the page (whatever the window's
// view), the reactions and extremes, the section design with every check, and the report text as an
// appendix; "Страница N из M" with the element mark and file name under every page. Text is
// selectable, the picture stays vector. Needs a QGuiApplication (fonts), no display.
QByteArray calculationSheetPdf(const SheetContents& sheet);

} // namespace ferun
