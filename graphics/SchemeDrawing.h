#pragma once

#include "BeamModel.h"
#include "Primitives.h"

#include <functional>
#include <string>
#include <vector>

namespace ferun {

// The down state of the six view toggles of the toolbar (and their View-menu twins).
struct ViewToggles {
    bool FShow = true;
    bool MShow = true;
    bool QShow = true;
    bool NumberShow = false;
    bool GridShow = true;
    bool MApproxShow = false;
    bool DeflectionShow = false; // the band of the elastic line under the M diagram

    friend bool operator==(const ViewToggles&, const ViewToggles&) = default;
};

// The section whose elastic line the deflection band draws.
struct DeflectionSection {
    double jx = 0;      // cm⁴; 0 while no section has been selected, checked or computed
    double uniform = 0; // kN/m, service value of a load over the whole span (the section's own weight)

    friend bool operator==(const DeflectionSection&, const DeflectionSection&) = default;
};

// What the drawing needs besides the model: the paint box's size, the toggles, and the system's
// decimal separator for every printed value.
struct DrawingView {
    int width = 1000;
    int height = 270;
    ViewToggles toggles;
    std::string decimalSeparator = ".";
    DeflectionSection deflection;

    friend bool operator==(const DrawingView&, const DrawingView&) = default;
};

// Pixel width of a text in the picture's font; the window measures with the real font, tests with
// fixed widths.
using TextWidth = std::function<int(const std::string&)>;

struct Drawing {
    std::vector<Primitive> primitives;
    // Set when the Q diagram was not drawn: the paint handler then clears `QDiagramReady`, so no
    // diagram reappears before the next analysis run.
    bool clearQDiagramReady = false;
};

// The design scheme (beam, supports, loads, span, reactions) and the Q and M diagrams with their
// extremes, from the model and its latest results; with DeflectionShow, under them the elastic line
// of the view's section under the service loads, its largest value and the admissible deflection.
// Reads the model only; a degenerate scale gives coordinates far outside the picture, never an error.
Drawing buildDrawing(const BeamModel& model, const DrawingView& view, const TextWidth& textWidth);

// The layout values the picture is placed by, shared with the view control.
inline constexpr int LeftSupportX = 120; // X1
inline constexpr int RightMargin = 40;   // X2 = width - 40
inline constexpr int BandPitch = 22;     // pixels per distributed load above the beam
inline constexpr int BeamTop = 50;       // the beam lies at 22 * QCount + 50
inline constexpr int SchemeToDiagrams = 60;
inline constexpr int DiagramGap = 20;
inline constexpr int BottomMargin = 40;
inline constexpr int DeflectionBandHeight = 100; // the elastic line's band, a DiagramGap under the M diagram

} // namespace ferun
