/*
 * Keeps texts first come, first served. Each text gets a box from its anchor point, its measured
 * width and the fixed height. BoxGrid holds the boxes already accepted, filed by 64-pixel cells,
 * so a new box is tested only against boxes sharing a cell with it. Primitives that are not texts
 * always pass, and the output keeps the input order.
 */
#include "LabelThinning.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace ferun {
namespace {

struct Box {
    // The box is half-open, so [0,10) and [10,20) touch without overlapping.
    int left, top, right, bottom; // right and bottom just outside

    bool overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
};

// Kept boxes filed by the grid cells they touch, so each new text is compared with its neighbours
// only: a capacity beam has a quarter of a million labels.
class BoxGrid {
public:
    bool free(const Box& box) const
    {
        bool clear = true;
        forCells(box, [&](std::int64_t cell) {
            const auto found = m_cells.find(cell);
            if (found == m_cells.end())
                return;
            for (const std::size_t i : found->second)
                clear = clear && !m_boxes[i].overlaps(box);
        });
        return clear;
    }
    void add(const Box& box)
    {
        m_boxes.push_back(box);
        forCells(box, [&](std::int64_t cell) { m_cells[cell].push_back(m_boxes.size() - 1); });
    }

private:
    static constexpr int Cell = 64;
    template <class Visit> static void forCells(const Box& b, Visit visit)
    {
        // The division rounds toward minus infinity: -1 and -64 fall in cell -1 and -65 in cell
        // -2. Plain division would put -1 into cell 0 along with 0..63.
        const auto floorDiv = [](int v) { return v >= 0 ? v / Cell : -((-v + Cell - 1) / Cell); };
        // The loop stops at right - 1 because right lies outside the box, so a box from 0 to 64
        // touches only cell 0.
        for (int cx = floorDiv(b.left); cx <= floorDiv(b.right - 1); ++cx)
            for (int cy = floorDiv(b.top); cy <= floorDiv(b.bottom - 1); ++cy)
                visit((static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy));
    }
    std::vector<Box> m_boxes;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> m_cells;
};

} // namespace

std::vector<Primitive> withoutOverlappingTexts(std::vector<Primitive> primitives, const TextWidth& textWidth,
                                               int textHeight)
{
    BoxGrid kept;
    std::vector<Primitive> out;
    out.reserve(primitives.size());
    for (Primitive& p : primitives) {
        if (p.kind == PrimitiveKind::Text) {
            const PixelPoint at = p.points.front();
            // The width is at least 1, so an empty text still claims its anchor point and can
            // block later texts.
            const Box box{at.x, at.y, at.x + std::max(1, textWidth(p.text)), at.y + textHeight};
            if (!kept.free(box))
                continue;
            kept.add(box);
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace ferun
