/*
 * Builds the JSON answer of analyze as one string. A local builder appends literal pieces, numbers
 * printed by std::to_chars, booleans and bracketed lists, and each call returns the builder so the
 * pieces chain. analysisJson reserves an estimated size once, then writes the keys in a fixed
 * order. It reads the loads from the model's tables, indexed from 1, and the points from the
 * results' arrays, indexed from 0, and adds the deflection block only when an elastic line is
 * given. take() moves the text out, so it is called once, after the last piece.
 */
#include "AnalysisJson.h"

#include <array>
#include <charconv>
#include <type_traits>

namespace ferun {
namespace {

class JsonText {
public:
    explicit JsonText(std::size_t expectedSize) { m_text.reserve(expectedSize); }

    // The fixed pieces between the values: string literals, their length known when compiled.
    template <std::size_t N> JsonText& raw(const char (&text)[N])
    {
        // N counts the literal's terminating zero, so N - 1 bytes are appended and the zero is
        // left out.
        m_text.append(text, N - 1);
        return *this;
    }
    // The shortest text that reads back as the same double (locale-free).
    JsonText& number(double value)
    {
        std::array<char, 32> buffer{};
        // With no format given, to_chars writes the shortest form that reads back exactly; 32
        // characters are more than the longest double needs, such as -1.2345678901234567e-308 at
        // 24.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        m_text.append(buffer.data(), result.ptr);
        return *this;
    }
    // Whole numbers (positions, counts, row numbers, rounded shears) print as integers.
    template <class Integer>
    requires std::is_integral_v<Integer> JsonText& number(Integer value)
    {
        // 24 characters hold any 64-bit integer with its sign, which needs at most 20.
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        m_text.append(buffer.data(), result.ptr);
        return *this;
    }
    JsonText& boolean(bool value) { return value ? raw("true") : raw("false"); }
    JsonText& extremum(const TExtremum& e)
    {
        // For example, a value of 12.5 at x 3000 gives {"value":12.5,"x":3000}.
        return raw("{\"value\":").number(e.Value).raw(",\"x\":").number(e.X).raw("}");
    }
    // `[item, item, ...]` for i = first .. last.
    template <class Item> JsonText& list(int first, int last, const Item& item)
    {
        raw("[");
        // An empty range, such as a count of 0 with first 1, writes only []; item writes into this
        // same builder, so it must append and never take.
        for (int i = first; i <= last; ++i) {
            if (i > first)
                raw(",");
            item(i);
        }
        return raw("]");
    }
    // The text is moved out, not copied, so the builder should not be used afterwards.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

} // namespace

std::string analysisJson(const BeamModel& model, const ElasticLine* deflection)
{
    const TBeamResults& r = model.Results;
    // Room for every point and load at a typical length, so that the text is not moved as it grows.
    const std::size_t items = static_cast<std::size_t>(r.MPointCount) * (deflection ? 2 : 1) +
                              static_cast<std::size_t>(r.QPointCount) + model.FCount + model.MCount + model.QCount;
    JsonText j(256 + 48 * items);
    j.raw("{\"RA\":").number(r.RA).raw(",\"RB\":").number(r.RB).raw(",\"calc_done\":").boolean(r.CalcDone);
    if (deflection) {
        const ElasticLine::Point largest = deflection->largest();
        j.raw(",\"deflection\":{\"max_mm\":").number(largest.f).raw(",\"points\":");
        // Deflection points reuse the x positions of the moment diagram and write one pair [x, f]
        // for each index from 0 to MPointCount - 1.
        j.list(0, r.MPointCount - 1, [&](int i) {
            const std::int32_t x = r.MPoints[static_cast<std::size_t>(i)].X;
            j.raw("[").number(x).raw(",").number(deflection->at(x)).raw("]");
        });
        j.raw(",\"ratio\":").number(spanRatio(model.Params.Span, largest.f)).raw(",\"x_mm\":").number(largest.x);
        j.raw("}");
    }
    // The load tables run from 1 to their counts, unlike the result arrays, which start at 0.
    j.raw(",\"forces\":").list(1, model.FCount, [&](int i) {
        const TForceLoad& f = model.FData[i];
        j.raw("{\"number\":").number(f.Number).raw(",\"value\":").number(f.Value).raw(",\"x\":").number(f.X).raw("}");
    });
    j.raw(",\"loads\":").list(1, model.QCount, [&](int i) {
        const TDistLoad& q = model.QData[i];
        j.raw("{\"end\":").number(q.XEnd).raw(",\"number\":").number(q.Number).raw(",\"start\":").number(q.XStart);
        j.raw(",\"value\":").number(q.Value).raw("}");
    });
    j.raw(",\"m_max\":").extremum(r.MMax).raw(",\"m_min\":").extremum(r.MMin);
    j.raw(",\"m_points\":").list(0, r.MPointCount - 1, [&](int i) {
        const TMPoint& p = r.MPoints[static_cast<std::size_t>(i)];
        j.raw("[").number(p.X).raw(",").boolean(p.Node).raw("]");
    });
    j.raw(",\"moments\":").list(1, model.MCount, [&](int i) {
        const TMomentLoad& m = model.MData[i];
        j.raw("{\"number\":").number(m.Number).raw(",\"value\":").number(m.Value).raw(",\"x\":").number(m.X).raw("}");
    });
    j.raw(",\"q_max\":").extremum(r.QMax).raw(",\"q_min\":").extremum(r.QMin);
    j.raw(",\"q_points\":").list(0, r.QPointCount - 1, [&](int i) {
        const TQPoint& p = r.QPoints[static_cast<std::size_t>(i)];
        j.raw("[").number(p.X).raw(",").number(p.Q).raw("]");
    });
    // This closing brace ends the object opened by the first piece.
    j.raw(",\"span\":").number(model.Params.Span).raw("}");
    return j.take();
}

} // namespace ferun
