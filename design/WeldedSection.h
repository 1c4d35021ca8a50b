#pragma once

#include "BeamModel.h"
#include "SectionOutcome.h"
#include "SteelProfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferun {

// A welded I-section of two equal flanges and a web, all in whole millimetres.
struct WeldedPlates {
    std::int32_t bf1 = 0; // flange width
    std::int32_t tf1 = 0; // flange thickness
    std::int32_t hw = 0;  // web height, between the flanges
    std::int32_t tw = 0;  // web thickness
};

inline constexpr const char* WeldedSectionName = "Сварной двутавр";

// The four typed dimensions; nothing unless each is a whole number greater than zero.
std::optional<WeldedPlates> parseWeldedPlates(std::string_view tf1, std::string_view bf1, std::string_view tw,
                                              std::string_view hw);

// The section's properties about the bending axis (A, Jx, Wx, Sx, h, t); the rest are zero.
// Throws IntegerOverflowError when the plates are so large that a whole-number product leaves
// 64 bits.
TS weldedSection(const WeldedPlates& plates);

// Four lines for the window: area with two decimals, Jx, Wx and Sx with the user's pattern.
std::string weldedPropertiesText(const TS& section, const std::string& numFormat, const std::string& decimalSeparator);

enum class WeldedResult {
    Done,        // the outcome holds the welded section and its check
    NotAnalysed, // the beam has no valid results; the outcome is untouched
    BadInput,    // the dimensions were not accepted; only the design forces were renewed
    NoBending,   // the design moment is zero; the section is stored, the stresses keep their previous values
};

// Checks the welded section built from `plates` against the beam. The section computed is also
// given back through `computed` (when not null) for the properties text.
WeldedResult CalcWelded(const BeamModel& model, std::optional<WeldedPlates> plates, TSectionOutcome& outcome,
                        TS* computed = nullptr, SectionOptions options = {});

} // namespace ferun
