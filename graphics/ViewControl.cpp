/*
 * Turns the layout constants that the drawing is placed by into the window's numbers. The paint
 * box height adds up the load bands, the scheme, both diagram heights, the gaps, the margins and,
 * if shown, the deflection band. The fit inverts that sum to share the rest of the client height
 * between the two diagrams. The scaling keys map to track-bar steps, and a mouse x maps back to a
 * section in millimetres, whose shear and moment the status text prints.
 */
#include "ViewControl.h"

#include "InternalForces.h"
#include "NumberFormat.h"
#include "SchemeDrawing.h"

#include <algorithm>
#include <cmath>

namespace ferun {

namespace {

// The band brings its own gap as well as its height: 20 + 100 = 120 pixels when shown, nothing
// when hidden.
int deflectionBandReach(bool shown) { return shown ? DiagramGap + DeflectionBandHeight : 0; }

} // namespace

// Example: two loads, both scales 100, no band: 44 + 50 + 60 + 100 + 20 + 100 + 40 = 414 pixels.
int paintBoxHeight(int qCount, int qScale, int mScale, bool deflectionBand)
{
    return BandPitch * qCount + BeamTop + SchemeToDiagrams + qScale + DiagramGap + mScale + BottomMargin +
           deflectionBandReach(deflectionBand);
}

// The inverse of paintBoxHeight with equal scales: a 414-pixel client with two loads gives (414 -
// 50 - 44 - 60 - 20 - 40) / 2 = 100. A client too small gives a negative result.
int fitDiagramHeight(int clientHeight, int qCount, bool deflectionBand)
{
    // C++ division truncates towards zero, as the fit always has.
    return (clientHeight - BeamTop - BandPitch * qCount - SchemeToDiagrams - DiagramGap - BottomMargin -
            deflectionBandReach(deflectionBand)) /
           2;
}

PaintBoxSize fitPaintBox(int clientWidth, int clientHeight, int qCount, int qScale, int mScale, bool deflectionBand)
{
    return {std::max(clientWidth, ImageWidthMin),
            std::max(clientHeight, paintBoxHeight(qCount, qScale, mScale, deflectionBand))};
}

std::optional<ScaleStep> scaleKeyStep(bool pageUp, bool pageDown, bool ctrl, bool alt, bool shift)
{
    // Both page keys together, or neither, give no step. PageUp shrinks and PageDown grows.
    if (pageUp == pageDown)
        return std::nullopt;
    const int sign = pageUp ? -1 : 1;
    if (ctrl)
        return ScaleStep{ScaleTrack::Q, sign * ScalePageStep};
    if (alt)
        return ScaleStep{ScaleTrack::M, sign * ScalePageStep};
    if (shift)
        return ScaleStep{ScaleTrack::Width, sign * ImageWidthPageStep};
    // A page key with no modifier moves nothing.
    return std::nullopt;
}

// Example: mouse at 620 in a 1000-pixel box with span 6000: 500 × 6000 / 840 ≈ 3571.4, so 3571 mm.
std::int32_t readoutSection(int mouseX, int paintBoxWidth, std::int32_t span)
{
    const std::int64_t beamWidth = std::int64_t{paintBoxWidth} - LeftSupportX - RightMargin;
    if (beamWidth <= 0)
        return 0;
    // The product in 64 bits: a long span at a wide picture overflows 32.
    const std::int64_t product = (std::int64_t{mouseX} - LeftSupportX) * span;
    const double v = static_cast<double>(product) / static_cast<double>(beamWidth);
    const double r = v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    // A negative span clamps every reading to 0.
    return static_cast<std::int32_t>(std::clamp(r, 0.0, static_cast<double>(std::max(span, 0))));
}

std::string readoutText(const BeamModel& model, std::int32_t x, const std::string& decimalSeparator)
{
    const std::string& nf = model.Params.NumFormat;
    // Shear and moment are evaluated afresh at the section, not read from the stored diagram
    // points.
    return "X=" + std::to_string(x) + " мм; Q(x)= " + formatNumber(nf, ShearAt(model, x), decimalSeparator) +
           " кН; M(x)= " + formatNumber(nf, MomentAt(model, x), decimalSeparator) + " кН*м";
}

} // namespace ferun
