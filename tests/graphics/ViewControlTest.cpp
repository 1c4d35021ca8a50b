// Sizes of the picture, the fit, the scaling keys and the mouse read-out.

#include "ViewControl.h"
#include "../model/Beams.h"

#include <gtest/gtest.h>

using namespace ferun;

// The three cases fit 22 px per distributed load plus 110, then the Q band, 20 px, the M band and
// 40 px: 0, 50, 50 gives 110 + 50 + 20 + 50 + 40 = 270.
TEST(ViewControl, PaintBoxHeightHoldsBandsSchemeAndDiagrams)
{
    EXPECT_EQ(paintBoxHeight(0, 50, 50), 270);
    EXPECT_EQ(paintBoxHeight(3, 100, 150), 486);
    EXPECT_EQ(paintBoxHeight(5000, 2000, 2000), 114170);
}

TEST(ViewControl, FitSharesTheViewBetweenTheDiagrams)
{
    // The results fit half of what is left after 170 px and 22 px per load: (600 - 170) / 2 = 215,
    // and (700 - 660 - 170) / 2 = -65.
    EXPECT_EQ(fitDiagramHeight(600, 0), 215);
    EXPECT_EQ(fitDiagramHeight(601, 0), 215);
    EXPECT_EQ(fitDiagramHeight(200, 0), 15);
    EXPECT_EQ(fitDiagramHeight(700, 30), -65); // clamped by the track bars, not here
    // Integer division truncates, so (100 - 170) / 2 is -35.
    EXPECT_EQ(fitDiagramHeight(100, 0), -35);  // towards zero, not -36

    struct Case {
        int clientWidth, clientHeight, qCount, qScale, mScale;
        int width, height;
    };
    // Width is at least 500 and height at least paintBoxHeight: with 30 loads that is 660 + 110 +
    // 50 + 20 + 50 + 40 = 930, above the 700-px view.
    const Case cases[] = {
        {1200, 600, 0, 215, 215, 1200, 600}, // the view holds everything
        {400, 600, 0, 215, 215, 500, 600},   // never narrower than the X track bar allows
        {160, 600, 0, 215, 215, 500, 600},   {1200, 200, 0, 50, 50, 1200, 270}, // never lower than the diagrams need
        {1200, 700, 30, 50, 50, 1200, 930},                                     // 30 distributed loads in a 700-px view
    };
    for (const Case& c : cases) {
        const PaintBoxSize size = fitPaintBox(c.clientWidth, c.clientHeight, c.qCount, c.qScale, c.mScale);
        EXPECT_EQ(size.width, c.width) << c.clientWidth << "x" << c.clientHeight;
        EXPECT_EQ(size.height, c.height) << c.clientWidth << "x" << c.clientHeight;
    }
}

TEST(ViewControl, ScalingKeysPreferCtrlThenAltThenShift)
{
    struct Case {
        bool up, down, ctrl, alt, shift;
        std::optional<ScaleTrack> track;
        int delta;
    };
    // Ctrl picks Q, then Alt picks M, then Shift picks the width. Page up shrinks and page down
    // grows, by 25 for Q and M and by 50 for the width. No modifier, no page key, or both page
    // keys give no step.
    const Case cases[] = {
        {true, false, true, false, false, ScaleTrack::Q, -25},
        {false, true, true, true, false, ScaleTrack::Q, 25},
        {true, false, false, true, true, ScaleTrack::M, -25},
        {false, true, false, true, false, ScaleTrack::M, 25},
        {true, false, false, false, true, ScaleTrack::Width, -50},
        {false, true, false, false, true, ScaleTrack::Width, 50},
        {true, false, false, false, false, std::nullopt, 0},
        {false, false, true, true, true, std::nullopt, 0},
        {true, true, true, false, false, std::nullopt, 0}, // both page keys cancel out
    };
    for (const Case& c : cases) {
        const auto step = scaleKeyStep(c.up, c.down, c.ctrl, c.alt, c.shift);
        ASSERT_EQ(step.has_value(), c.track.has_value());
        if (step) {
            EXPECT_EQ(step->track, *c.track);
            EXPECT_EQ(step->delta, c.delta);
        }
    }
}

TEST(ViewControl, ReadoutSection)
{
    struct Case {
        int mouseX, width, span, x;
    };
    // The beam runs from x = 120 to width - 40, so at width 1000 it spans 840 px. For L = 2e9 at
    // width 10000, 4880 × 2e9 / 9840 = 991869918.7 rounds to 991869919.
    const Case cases[] = {
        {120, 1000, 6000, 0},
        {960, 1000, 6000, 6000},
        {540, 1000, 6000, 3000},
        {50, 1000, 6000, 0},
        {999, 1000, 6000, 6000}, // clamped to the beam
        {260, 1000, 3, 0},
        {540, 1000, 3, 2},
        {820, 1000, 3, 2},               // halves to even: 0.5, 1.5, 2.5
        {9960, 10000, 1000000, 1000000}, // the product needs 64 bits
        {5000, 10000, 2000000000, 991869919},
        {500, 160, 6000, 0},
        {500, 100, 6000, 0},
        {500, 0, 6000, 0}, // no beam to read
    };
    for (const Case& c : cases)
        EXPECT_EQ(readoutSection(c.mouseX, c.width, c.span), c.x) << c.mouseX << " of " << c.width << ", L=" << c.span;
}

TEST(ViewControl, ReadoutText)
{
    auto model = testing_beams::analysedBeam({.forces = {{"30", 3000}}});
    EXPECT_EQ(readoutText(*model, 1500, ","), "X=1500 мм; Q(x)= 15,00 кН; M(x)= 22,50 кН*м");
    model->Params.NumFormat = "%1.0f";
    EXPECT_EQ(readoutText(*model, 4500, "."), "X=4500 мм; Q(x)= -15 кН; M(x)= 22 кН*м"); // 22.5 to even
    // Without a finished run, both Q and M read as zero.
    model->Results.CalcDone = false;
    EXPECT_EQ(readoutText(*model, 4500, "."), "X=4500 мм; Q(x)= 0 кН; M(x)= 0 кН*м");
}
