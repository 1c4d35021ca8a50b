#include "LabelThinning.h"

#include <gtest/gtest.h>

#include <string>

namespace ferun {
namespace {

Primitive text(int x, int y, std::string s)
{
    Primitive p;
    p.kind = PrimitiveKind::Text;
    p.points = {{x, y}};
    p.text = std::move(s);
    return p;
}

Primitive line(int x1, int y1, int x2, int y2)
{
    Primitive p;
    p.kind = PrimitiveKind::Line;
    p.points = {{x1, y1}, {x2, y2}};
    return p;
}

// Every character 7 pixels wide, texts 13 high.
const TextWidth Fixed = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };

std::vector<std::string> textsOf(const std::vector<Primitive>& ps)
{
    std::vector<std::string> texts;
    for (const Primitive& p : ps)
        if (p.kind == PrimitiveKind::Text)
            texts.push_back(p.text);
    return texts;
}

TEST(WithoutOverlappingTexts, KeepsTheFirstOfOverlappingTextsAndEverythingElse)
{
    const std::vector<Primitive> in = {
        text(0, 0, "Max"),      // 0..21 × 0..13
        line(0, 0, 500, 500),   // never dropped, whatever it crosses
        text(20, 12, "first"),  // overlaps Max by one pixel each way: dropped
        text(21, 0, "next"),    // touches Max's right edge: kept
        text(0, 13, "below"),   // touches Max's bottom edge: kept
        text(-70, -5, "left"),  // negative coordinates file into their own cells
        text(-60, -4, "gone"),  // overlaps "left"
        text(130, 200, "far"),
    };
    const std::vector<Primitive> out = withoutOverlappingTexts(in, Fixed, 13);
    EXPECT_EQ(textsOf(out), (std::vector<std::string>{"Max", "next", "below", "left", "far"}));
    EXPECT_EQ(out.size(), in.size() - 2);
    EXPECT_EQ(out[1].kind, PrimitiveKind::Line);
}

TEST(WithoutOverlappingTexts, ThousandsOfLabelsOnOnePointLeaveOne)
{
    std::vector<Primitive> in;
    for (int i = 0; i < 20000; ++i)
        in.push_back(text(300 + i % 3, 40 + i % 5, std::to_string(i)));
    EXPECT_EQ(textsOf(withoutOverlappingTexts(in, Fixed, 13)), std::vector<std::string>{"0"});
}

} // namespace
} // namespace ferun
