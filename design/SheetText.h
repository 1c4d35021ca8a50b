#pragma once

#include "BeamModel.h"
#include "LoadTableReading.h"
#include "SectionOutcome.h"
#include "WeldedSection.h"

#include <optional>
#include <string>
#include <vector>

namespace ferun {

// The section of the last selection, profile check or welded calculation, with what the sheet
// names besides the outcome: the catalogue it came from, or the plates it was made of.
struct SheetSection {
    TSectionOutcome outcome;
    std::string catalogue;              // the catalogue's name (its first line); empty for a welded section
    bool reducedOnly = false;           // chosen from the reduced assortment
    std::optional<WeldedPlates> plates; // a welded section's plates
};

// One check as a checker follows it: the formula with the numbers put in, the admissible value, the
// verdict and the utilisation.
struct SheetCheck {
    std::string text;
    bool holds = false;
    bool decides = true; // false: shown for information, the verdict does not depend on it
};

// The section design written out: what the section is, the properties the checks use, the design
// forces (and the own weight), every check, and the conclusion. Numbers with the user's decimals and
// the given decimal separator.
struct SectionCalculation {
    std::string section;
    std::string properties;
    std::vector<std::string> loads;
    std::vector<SheetCheck> checks;
    std::string conclusion;
    bool passes = false;
};
SectionCalculation sectionCalculation(const BeamModel& model, const SheetSection& s, const std::string& separator);

// The rows of a load table whose value is not zero (a row Enter left behind carries nothing), and
// how many were left out. A value that cannot be read is kept, as typed.
struct ShownRows {
    TableRows rows;
    int zeroRows = 0;
};
ShownRows nonZeroRows(const TableRows& rows, const std::string& separator);

} // namespace ferun
