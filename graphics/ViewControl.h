#pragma once

#include "BeamModel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ferun {

// The arithmetic of the view: sizes of the paint box, the fit, the scaling keys and the mouse
// read-out. The window applies the results to its track bars and scroll box.

inline constexpr int ImageWidthMin = 500, ImageWidthMax = 10000, ImageWidthPageStep = 50;
inline constexpr int ScaleMin = 50, ScaleMax = 2000, ScalePageStep = 25;

// Height of the whole picture: the load bands, the scheme, both diagrams and the margins, and the
// deflection band when it is shown.
int paintBoxHeight(int qCount, int qScale, int mScale, bool deflectionBand = false);

// The diagram height the fit asks for: the two diagrams share what the scheme leaves of the view.
// Not yet clamped to the track bars' range.
int fitDiagramHeight(int clientHeight, int qCount, bool deflectionBand = false);

// Size of the paint box after a fit. The picture is never narrower than the X track bar allows (a
// narrower one would put the right support left of the left one) and never lower than its diagrams
// need (they would be cut off without a scroll bar).
struct PaintBoxSize {
    int width;
    int height;
};
PaintBoxSize fitPaintBox(int clientWidth, int clientHeight, int qCount, int qScale, int mScale,
                         bool deflectionBand = false);

// Which track bar a scaling key moves, and by how much; Ctrl wins over Alt, Alt over Shift.
enum class ScaleTrack { Q, M, Width };
struct ScaleStep {
    ScaleTrack track;
    int delta;
};
std::optional<ScaleStep> scaleKeyStep(bool pageUp, bool pageDown, bool ctrl, bool alt, bool shift);

// The section under the mouse: x = Round((mouseX - 120) * Span / (width - 160)) mm, halves to even,
// within 0..Span. A paint box too narrow to hold the beam reads 0.
std::int32_t readoutSection(int mouseX, int paintBoxWidth, std::int32_t span);

// "X=%d мм; Q(x)= <NF> кН; M(x)= <NF> кН*м" for the section x.
std::string readoutText(const BeamModel& model, std::int32_t x, const std::string& decimalSeparator);

} // namespace ferun
