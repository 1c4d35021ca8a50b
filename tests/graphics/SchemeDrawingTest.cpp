// The picture read as a list of primitives: coordinates, texts, colours and glyphs of the scheme and
// both diagrams, measured with a fixed text width so no installed font matters.

#include "SchemeDrawing.h"
#include "../model/Beams.h"
#include "ViewControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ferun;
using ferun::testing_beams::analysedBeam;
using ferun::testing_beams::Loads;

namespace {

constexpr int CharWidth = 7;

int fixedWidth(const std::string& text)
{
    // Every character (not every UTF-8 byte) is CharWidth pixels wide.
    return CharWidth *
           static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

DrawingView viewFor(const BeamModel& model, int width = 1000)
{
    DrawingView view;
    view.width = width;
    view.height = paintBoxHeight(model.QCount, model.View.QScale, model.View.MScale);
    return view;
}

Drawing draw(const BeamModel& model, const DrawingView& view) { return buildDrawing(model, view, fixedWidth); }

std::vector<Primitive> ofKind(const Drawing& d, PrimitiveKind kind)
{
    std::vector<Primitive> found;
    std::copy_if(d.primitives.begin(), d.primitives.end(), std::back_inserter(found),
                 [kind](const Primitive& p) { return p.kind == kind; });
    return found;
}

// The n-th text (from 0) that reads `text`, or null.
const Primitive* textNamed(const Drawing& d, const std::string& text, int n = 0)
{
    for (const Primitive& p : d.primitives)
        if (p.kind == PrimitiveKind::Text && p.text == text && n-- == 0)
            return &p;
    return nullptr;
}

std::vector<std::string> textsStartingWith(const Drawing& d, const std::string& prefix)
{
    std::vector<std::string> texts;
    for (const Primitive& p : d.primitives)
        if (p.kind == PrimitiveKind::Text && p.text.rfind(prefix, 0) == 0)
            texts.push_back(p.text);
    return texts;
}

bool hasLine(const Drawing& d, PixelPoint a, PixelPoint b, int width = 1)
{
    return std::any_of(d.primitives.begin(), d.primitives.end(), [&](const Primitive& p) {
        return p.kind == PrimitiveKind::Line && p.points[0] == a && p.points[1] == b && p.pen.width == width;
    });
}

std::vector<GlyphIndex> glyphsAt(const Drawing& d, int y)
{
    std::vector<GlyphIndex> found;
    for (const Primitive& p : ofKind(d, PrimitiveKind::Glyph))
        if (p.points[0].y == y)
            found.push_back(p.glyph);
    return found;
}

// The polyline of a diagram: the one whose first vertex sits on the axis at the left support.
std::vector<Primitive> diagrams(const Drawing& d) { return ofKind(d, PrimitiveKind::Polyline); }

} // namespace

TEST(SchemeDrawing, StartUpStateIsTheSchemeAlone)
{
    BeamModel model;
    const DrawingView view = viewFor(model);
    ASSERT_EQ(view.height, 270);
    const Drawing d = draw(model, view);

    EXPECT_TRUE(hasLine(d, {120, 50}, {960, 50}, 4));
    EXPECT_TRUE(hasLine(d, {120, 50}, {120, 270})); // support lines run down the grid
    EXPECT_TRUE(hasLine(d, {960, 50}, {960, 270}));
    EXPECT_TRUE(hasLine(d, {120, 105}, {960, 105}));
    const Primitive* span = textNamed(d, "L=6000 мм");
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->points[0], (PixelPoint{(120 + 960 - 9 * CharWidth) / 2, 92}));
    EXPECT_EQ(span->fontColor, clBlack);

    const std::vector<Primitive> glyphs = ofKind(d, PrimitiveKind::Glyph);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].glyph, GlyphIndex::OPLEFT);
    EXPECT_EQ(glyphs[0].points[0], (PixelPoint{104, 44}));
    EXPECT_EQ(glyphs[1].glyph, GlyphIndex::OPRIGHT);
    EXPECT_EQ(glyphs[1].points[0], (PixelPoint{944, 44}));
    EXPECT_TRUE(ofKind(d, PrimitiveKind::Ellipse).empty());
    EXPECT_TRUE(diagrams(d).empty());
    EXPECT_TRUE(d.clearQDiagramReady);

    DrawingView noGrid = view;
    noGrid.toggles.GridShow = false;
    const Drawing plain = draw(model, noGrid);
    EXPECT_TRUE(hasLine(plain, {120, 50}, {120, 110}));
    EXPECT_TRUE(hasLine(plain, {960, 50}, {960, 110}));
    EXPECT_FALSE(hasLine(plain, {120, 50}, {120, 270}));
}

TEST(SchemeDrawing, DistributedLoadsStackAboveTheBeam)
{
    auto model = analysedBeam({.stretches = {{"2", 0, 3000}, {"-1.5", 1000, 4000}, {"3", 3000, 6000}}});
    const Drawing d = draw(*model, viewFor(*model));

    EXPECT_TRUE(hasLine(d, {120, 116}, {960, 116}, 4));
    const std::vector<Primitive> bands = ofKind(d, PrimitiveKind::Rectangle);
    ASSERT_EQ(bands.size(), 3u);
    // kx = 0.14 px/mm; band i lies 22 px above band i - 1, the first just above the force labels.
    EXPECT_EQ(bands[0].points, (std::vector<PixelPoint>{{120, 69}, {540, 79}}));
    EXPECT_EQ(bands[1].points, (std::vector<PixelPoint>{{260, 47}, {680, 57}}));
    EXPECT_EQ(bands[2].points, (std::vector<PixelPoint>{{540, 25}, {960, 35}}));
    for (const Primitive& band : bands) {
        EXPECT_EQ(band.pen, (Pen{clBlack, 1}));
        EXPECT_EQ(band.brush, (Brush{BrushStyle::VerticalHatch, HatchGreen}));
    }
    // The thick edge is the one the load presses on: lower for downward loads, upper for upward ones.
    EXPECT_TRUE(hasLine(d, {120, 79}, {540, 79}, 3));
    EXPECT_TRUE(hasLine(d, {260, 47}, {680, 47}, 3));
    EXPECT_TRUE(hasLine(d, {540, 35}, {960, 35}, 3));
    // Tables never hold a zero load, but the model may: a zero load counts as pressing down.
    model->QData[2].Value = 0;
    EXPECT_TRUE(hasLine(draw(*model, viewFor(*model)), {260, 57}, {680, 57}, 3));

    const Primitive* third = textNamed(d, "3.00кН/м");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->points[0], (PixelPoint{540 + (420 - 8 * CharWidth) / 2, 11}));
    EXPECT_EQ(third->fontColor, clRed);
    // Grid lines at both ends of every band, from the top of the diagrams down.
    EXPECT_TRUE(hasLine(d, {260, 176}, {260, 336}));
    EXPECT_TRUE(hasLine(d, {680, 176}, {680, 336}));
}

TEST(SchemeDrawing, GlyphsFollowTheSignOfLoadsAndReactions)
{
    // Forces by position -5, 40 and -30 kN; moments -2 and 3 kN·m. RA > 0, RB < 0.
    auto model = analysedBeam({.forces = {{"-5", 1000}, {"40", 1500}, {"-30", 5500}},
                               .moments = {{"-2", 1000}, {"3", 4000}},
                               .stretches = {}});
    // Tables never hold a zero load, but the model may: zero counts as acting downward / clockwise.
    model->FData[2].Value = 0;
    model->MData[2].Value = 0;
    const Drawing d = draw(*model, viewFor(*model));
    const int B = 50;
    EXPECT_EQ(glyphsAt(d, B - 30), (std::vector<GlyphIndex>{GlyphIndex::F_UP, GlyphIndex::F_DOWN, GlyphIndex::F_UP}));
    EXPECT_EQ(glyphsAt(d, B - 16), (std::vector<GlyphIndex>{GlyphIndex::M_CCW, GlyphIndex::M_CW}));
    ASSERT_GT(model->Results.RA, 0);
    ASSERT_LT(model->Results.RB, 0);
    EXPECT_EQ(glyphsAt(d, B + 25), (std::vector<GlyphIndex>{GlyphIndex::F_UP, GlyphIndex::F_DOWN}));

    // A beam whose reactions are both zero hangs zero-valued down arrows under its supports.
    auto balanced = analysedBeam({.forces = {{"10", 3000}, {"-10", 3000}}});
    const Drawing z = draw(*balanced, viewFor(*balanced));
    EXPECT_EQ(glyphsAt(z, B + 25), (std::vector<GlyphIndex>{GlyphIndex::F_DOWN, GlyphIndex::F_DOWN}));
    EXPECT_NE(textNamed(z, "0.00 Кн"), nullptr);
}

TEST(SchemeDrawing, LoadLabelsArePlacedAndStaggered)
{
    // 8400 mm over 840 px: 0.1 px/mm, so 20 mm is 2 px and 400 mm is 40 px.
    auto model = analysedBeam({.forces = {{"1", 1000}, {"2", 1020}, {"3", 1420}}, .moments = {{"4", 5000}}}, 8400);
    const Drawing d = draw(*model, viewFor(*model));
    const int B = 50;
    const Primitive* first = textNamed(d, "1.00кН");
    const Primitive* close = textNamed(d, "2.00кН");
    const Primitive* far = textNamed(d, "3.00кН");
    ASSERT_TRUE(first && close && far);
    EXPECT_EQ(first->points[0], (PixelPoint{221, B - 25}));
    EXPECT_EQ(close->points[0], (PixelPoint{225, B - 35}));
    EXPECT_EQ(far->points[0], (PixelPoint{265, B - 25}));
    // 3360 mm over 840 px is exactly 0.25 px/mm: forces exactly 30 px apart are still staggered.
    auto exact = analysedBeam({.forces = {{"1", 1000}, {"2", 1120}}}, 3360);
    const Drawing e = draw(*exact, viewFor(*exact));
    const Primitive* thirtyApart = textNamed(e, "2.00кН");
    ASSERT_NE(thirtyApart, nullptr);
    EXPECT_EQ(thirtyApart->points[0], (PixelPoint{120 + 280 + 3, B - 35}));
    const Primitive* moment = textNamed(d, "4.00кН*м");
    ASSERT_NE(moment, nullptr);
    EXPECT_EQ(moment->points[0], (PixelPoint{620 - 8 * CharWidth / 2, B + 15}));
    EXPECT_EQ(moment->fontColor, clPurple);
    EXPECT_EQ(first->fontColor, clBlack);

    // With numbers shown, loads carry their table row; reactions, extremes and ordinates keep values.
    DrawingView numbered = viewFor(*model);
    numbered.toggles.NumberShow = true;
    const Drawing n = draw(*model, numbered);
    EXPECT_EQ(textNamed(n, "1.00кН"), nullptr);
    for (const char* number : {"1", "2", "3"})
        EXPECT_NE(textNamed(n, number), nullptr) << number;
    ASSERT_NE(textNamed(n, "1", 1), nullptr); // the moment is row 1 of its own table
    EXPECT_EQ(textNamed(n, "1", 1)->points[0], (PixelPoint{620 - CharWidth / 2, B + 15}));
    EXPECT_EQ(textsStartingWith(n, "Max["), textsStartingWith(d, "Max["));
    EXPECT_EQ(textsStartingWith(n, "Min["), textsStartingWith(d, "Min["));
    EXPECT_EQ(textsStartingWith(n, "Размер"), textsStartingWith(d, "Размер"));
    for (const Primitive& p : ofKind(d, PrimitiveKind::Text))
        if (p.text.find("кН") == std::string::npos) { // all but the load labels: reactions, ordinates, names
            EXPECT_NE(textNamed(n, p.text), nullptr) << p.text;
        }
}

TEST(SchemeDrawing, HiddenLoadsLeaveNoTrace)
{
    auto model = analysedBeam({.forces = {{"5", 2000}}, .moments = {{"3", 4000}}, .stretches = {{"2", 0, 6000}}});
    DrawingView view = viewFor(*model);
    view.toggles.FShow = view.toggles.MShow = view.toggles.QShow = false;
    view.toggles.GridShow = false;
    const Drawing d = draw(*model, view);
    EXPECT_EQ(textNamed(d, "5.00кН"), nullptr);
    EXPECT_EQ(textNamed(d, "3.00кН*м"), nullptr);
    EXPECT_TRUE(ofKind(d, PrimitiveKind::Rectangle).empty());
    // Supports and reactions stay: two support glyphs, two reaction arrows.
    EXPECT_EQ(ofKind(d, PrimitiveKind::Glyph).size(), 4u);
    EXPECT_EQ(diagrams(d).size(), 2u);
}

TEST(SchemeDrawing, DiagramsOfACentralForce)
{
    // 30 kN at mid-span: RA = RB = 15 kN, Q = ±15, M = 45 kN·m under the load.
    auto model = analysedBeam({.forces = {{"30", 3000}}});
    DrawingView view = viewFor(*model);
    view.decimalSeparator = ",";
    const Drawing d = draw(*model, view);
    const int G = 110;
    EXPECT_FALSE(d.clearQDiagramReady);

    // Q: kQ = 50 / 30, axis at G + 25; labels and axis in the Q colour.
    const int yQ = G + 25;
    EXPECT_TRUE(hasLine(d, {960, yQ}, {120, yQ}, 3));
    const std::vector<Primitive> ellipses = ofKind(d, PrimitiveKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].points, (std::vector<PixelPoint>{{88, yQ - 10}, {118, yQ + 15}}));
    EXPECT_EQ(ellipses[0].brush.style, BrushStyle::Clear);
    EXPECT_EQ(ellipses[0].pen.color, clRed);
    ASSERT_NE(textNamed(d, "Эп.Q"), nullptr);
    EXPECT_EQ(textNamed(d, "Эп.Q")->points[0], (PixelPoint{90, yQ - 5}));
    ASSERT_NE(textNamed(d, "Max[0]=15,00кН"), nullptr);
    EXPECT_EQ(textNamed(d, "Max[0]=15,00кН")->points[0], (PixelPoint{5, yQ - 20}));
    ASSERT_NE(textNamed(d, "Min[3000]=-15,00кН"), nullptr);
    EXPECT_EQ(textNamed(d, "Min[3000]=-15,00кН")->points[0], (PixelPoint{5, yQ - 35}));
    ASSERT_NE(textNamed(d, "Размер массива: 4 эл"), nullptr);
    EXPECT_EQ(textNamed(d, "Размер массива: 4 эл")->points[0], (PixelPoint{5, yQ - 50}));
    EXPECT_EQ(textNamed(d, "15,00 Кн")->points[0], (PixelPoint{123, 85}));
    EXPECT_EQ(textNamed(d, "15,00 Кн")->fontColor, clRed);

    const std::vector<Primitive> lines = diagrams(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points,
              (std::vector<PixelPoint>{{120, yQ}, {120, G}, {540, G}, {540, G + 50}, {960, G + 50}, {960, yQ}}));
    EXPECT_EQ(lines[0].pen, (Pen{clRed, 1}));

    // M: the most negative moment is 0 at the supports, so the axis lies 20 px below the lowest Q.
    const int yM = G + 50 + 20;
    EXPECT_TRUE(hasLine(d, {960, yM}, {120, yM}, 3));
    EXPECT_EQ(ellipses[1].points, (std::vector<PixelPoint>{{88, yM - 10}, {118, yM + 15}}));
    EXPECT_EQ(textNamed(d, "Max[3000]=45,00кН*м")->points[0], (PixelPoint{5, yM + 15}));
    EXPECT_EQ(textNamed(d, "Min[0]=0,00кН*м")->points[0], (PixelPoint{5, yM + 30}));
    EXPECT_EQ(textNamed(d, "Размер массива: 3 эл")->points[0], (PixelPoint{5, yM + 45}));
    EXPECT_EQ(lines[1].points.front(), (PixelPoint{120, yM}));
    EXPECT_EQ(lines[1].points[2], (PixelPoint{540, yM + 50}));
    EXPECT_EQ(lines[1].pen, (Pen{clPurple, 1}));
    EXPECT_EQ(textNamed(d, "45,00")->points[0], (PixelPoint{540, yM + 50}));
    EXPECT_EQ(textNamed(d, "45,00")->fontColor, clPurple);
    // The whole picture fits the paint box: the lowest M vertex 40 px above its bottom edge.
    EXPECT_EQ(yM + 50, view.height - 40);

    model->Params.NumFormat = "%1.0f";
    const Drawing whole = draw(*model, view);
    EXPECT_NE(textNamed(whole, "Max[0]=15кН"), nullptr);
    EXPECT_NE(textNamed(whole, "Max[3000]=45кН*м"), nullptr);
    EXPECT_NE(textNamed(whole, "30кН"), nullptr);
    EXPECT_NE(textNamed(whole, "15 Кн"), nullptr);
}

TEST(SchemeDrawing, ApproximationPointsAreLabelledOnRequest)
{
    auto model = analysedBeam({.stretches = {{"10", 0, 6000}}}, 6000, 10);
    // The supports, the load's ends, the point before the right end and the zero crossing are
    // nodes; the nine subdivisions are not.
    ASSERT_EQ(model->Results.MPointCount, 14);
    DrawingView view = viewFor(*model);
    const auto ordinates = [](const Drawing& d) {
        int count = 0;
        for (const Primitive& p : ofKind(d, PrimitiveKind::Text))
            if (p.fontColor == clPurple && p.text.find_first_not_of("-0123456789.") == std::string::npos)
                ++count;
        return count;
    };
    int nodes = 0;
    for (int k = 0; k < model->Results.MPointCount; ++k)
        nodes += model->Results.MPoints[static_cast<std::size_t>(k)].Node;
    EXPECT_EQ(ordinates(draw(*model, view)), nodes);
    view.toggles.MApproxShow = true;
    EXPECT_EQ(ordinates(draw(*model, view)), model->Results.MPointCount);
}

TEST(SchemeDrawing, ShearVerticesStayInsideTheirBand)
{
    // 1.2 kN at mid-span: Q = ±0.6 kN drawn through whole-kN points (±1) on a scale set by 0.6.
    auto model = analysedBeam({.forces = {{"1.2", 3000}}});
    const Drawing d = draw(*model, viewFor(*model));
    const std::vector<Primitive> lines = diagrams(d);
    ASSERT_EQ(lines.size(), 2u);
    const int G = 110;
    for (const PixelPoint& p : lines[0].points) {
        EXPECT_GE(p.y, G);
        EXPECT_LE(p.y, G + 50);
    }
    EXPECT_EQ(lines[0].points[1], (PixelPoint{120, G}));
    EXPECT_EQ(lines[0].points[3], (PixelPoint{540, G + 50}));

    // Extremes of 0.67 and 0 kN, less than 1 kN together, still make a shear diagram.
    auto small = analysedBeam({.forces = {{"1", 2000}}});
    EXPECT_EQ(diagrams(draw(*small, viewFor(*small))).size(), 2u);
}

TEST(SchemeDrawing, MomentDiagramSitsBelowTheShearDiagram)
{
    // One counter-clockwise moment: Q is positive everywhere (QMin stays at 0), M runs +5 .. -5.
    auto model = analysedBeam({.moments = {{"-10", 3000}}});
    const DrawingView view = viewFor(*model);
    const Drawing d = draw(*model, view);
    const std::vector<Primitive> lines = diagrams(d);
    ASSERT_EQ(lines.size(), 2u);
    int qLowest = 0, mHighest = view.height, mLowest = 0;
    for (const PixelPoint& p : lines[0].points)
        qLowest = std::max(qLowest, p.y);
    for (const PixelPoint& p : lines[1].points) {
        mHighest = std::min(mHighest, p.y);
        mLowest = std::max(mLowest, p.y);
    }
    EXPECT_EQ(mHighest, qLowest + 20);
    EXPECT_EQ(mLowest, view.height - 40);

    // A positive moment at the left support and none negative: the M diagram starts at its top.
    auto atSupport = analysedBeam({.forces = {{"10", 3000}}, .moments = {{"10", 0}}});
    const Drawing s = draw(*atSupport, viewFor(*atSupport));
    const std::vector<Primitive> sLines = diagrams(s);
    ASSERT_EQ(sLines.size(), 2u);
    int sQLowest = 0, sMHighest = 10000;
    for (const PixelPoint& p : sLines[0].points)
        sQLowest = std::max(sQLowest, p.y);
    for (const PixelPoint& p : sLines[1].points)
        sMHighest = std::min(sMHighest, p.y);
    EXPECT_EQ(sMHighest, sQLowest + 20);
}

TEST(SchemeDrawing, BendingWithoutRoundedShearStillShowsTheMomentDiagram)
{
    struct Case {
        const char* name;
        Loads loads;
        double mMax;
    };
    const Case cases[] = {
        {"small central force", {.forces = {{"0.8", 3000}}}, 1.2},
        {"light distributed load", {.stretches = {{"0.1", 0, 6000}}}, 0.448}, // 2800 and 3200 are sampled
        {"opposite moments", {.moments = {{"10", 1000}, {"-10", 5000}}}, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = analysedBeam(c.loads);
        const Drawing d = draw(*model, viewFor(*model));
        EXPECT_TRUE(d.clearQDiagramReady);
        EXPECT_EQ(textNamed(d, "Эп.Q"), nullptr);
        ASSERT_NE(textNamed(d, "Эп.M"), nullptr);
        EXPECT_NEAR(model->Results.MMax.Value, c.mMax, 1e-3);
        // Q is not drawn, so its term is 0: the M axis sits 20 px below the top of the diagrams.
        const int G = 22 * model->QCount + 110;
        EXPECT_EQ(textNamed(d, "Эп.M")->points[0].y, G + 20 - 5);
        const std::vector<Primitive> lines = diagrams(d);
        ASSERT_EQ(lines.size(), 1u);
        int lowest = 0;
        for (const PixelPoint& p : lines[0].points)
            lowest = std::max(lowest, p.y);
        EXPECT_EQ(lowest, G + 20 + 50);
    }
}

TEST(SchemeDrawing, ResultsOnlyAfterARun)
{
    auto model = analysedBeam({.forces = {{"30", 3000}}});
    model->Results.CalcDone = false; // as after a table reading
    const Drawing d = draw(*model, viewFor(*model));
    EXPECT_TRUE(d.clearQDiagramReady);
    EXPECT_TRUE(diagrams(d).empty());
    EXPECT_EQ(glyphsAt(d, 50 + 25).size(), 0u);
    EXPECT_NE(textNamed(d, "30.00кН"), nullptr); // the loads stay

    // Once the paint has cleared the flag, the diagrams stay away until the next run.
    model->Results.CalcDone = true;
    model->Results.QDiagramReady = false;
    const Drawing cleared = draw(*model, viewFor(*model));
    EXPECT_EQ(textNamed(cleared, "Эп.Q"), nullptr);
    EXPECT_TRUE(cleared.clearQDiagramReady);
}

TEST(SchemeDrawing, ColoursFollowTheirRoles)
{
    auto model = analysedBeam({.forces = {{"5", 2000}}, .moments = {{"3", 4000}}, .stretches = {{"2", 0, 6000}}});
    const TColor main{1, 2, 3}, q{10, 20, 30}, m{40, 50, 60};
    model->View.MainColor = main;
    model->View.QColor = q;
    model->View.MColor = m;
    const Drawing d = draw(*model, viewFor(*model));
    EXPECT_EQ(textNamed(d, "5.00кН")->fontColor, main);
    EXPECT_EQ(textNamed(d, "3.00кН*м")->fontColor, m);
    EXPECT_EQ(textNamed(d, "2.00кН/м")->fontColor, q);
    EXPECT_EQ(textNamed(d, "Эп.Q")->fontColor, q);
    EXPECT_EQ(textNamed(d, "Эп.M")->fontColor, m);
    const Primitive band = ofKind(d, PrimitiveKind::Rectangle).at(0);
    EXPECT_EQ(band.pen.color, main);
    EXPECT_EQ(band.brush.color, HatchGreen);
    const std::vector<Primitive> lines = diagrams(d);
    EXPECT_EQ(lines.at(0).pen.color, q);
    EXPECT_EQ(lines.at(1).pen.color, m);
    for (const Primitive& p : ofKind(d, PrimitiveKind::Text))
        if (p.text.find(" Кн") != std::string::npos) {
            EXPECT_EQ(p.fontColor, q) << p.text;
        }
}

TEST(SchemeDrawing, DegenerateScalesDrawWithoutFailing)
{
    auto model = analysedBeam({.forces = {{"5", 1}}, .stretches = {{"2", 0, 1}}}, 1);
    for (int width : {1000, 161, 160, 100, 0}) {
        DrawingView view = viewFor(*model, width);
        EXPECT_NO_THROW(draw(*model, view)) << width;
    }
    // With no span every position lies infinitely far to the right: pinned at 2^30 pixels (a label a
    // few pixels beside it), not wrapped round to a negative coordinate.
    model->Params.Span = 0;
    Drawing d;
    EXPECT_NO_THROW(d = draw(*model, viewFor(*model)));
    for (const Primitive& p : d.primitives)
        for (const PixelPoint& point : p.points) {
            EXPECT_LE(std::abs(std::int64_t{point.x}), (1 << 30) + 100);
            EXPECT_LE(std::abs(std::int64_t{point.y}), (1 << 30) + 100);
        }
}
