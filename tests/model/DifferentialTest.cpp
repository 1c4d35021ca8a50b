// The model's table reading, analysis run and internal forces against the literal ones kept in
// tests/reference: every generated beam is read and analysed by both, and everything the program
// shows must agree, down to the last drawn pixel and printed digit.

#include "AnalysisRun.h"
#include "CellText.h"
#include "InternalForces.h"
#include "LoadTableReading.h"
#include "SchemeDrawing.h"
#include "ViewControl.h"

#include "BenchBeams.h"
#include "LiteralAnalysis.h"
#include "RandomBeams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ferun::reference {

void PrintTo(const GeneratedBeam& beam, std::ostream* os) { *os << beam.name; }
void PrintTo(BeamFamily family, std::ostream* os) { *os << familyName(family); }

} // namespace ferun::reference

namespace ferun {
namespace {

using reference::BeamFamily;
using reference::GeneratedBeam;
using reference::TableReading;

// Positions, counts, rounded shears and every pixel must be equal. The values themselves may differ
// in their last bits, relative to the largest value of their diagram. The picture is less forgiving:
// a moment left at -1e-15 instead of +1e-15 on a support prints "-0.00" for "0.00" and may move an
// extreme to another point of the same printed value, so a faster run has to add in the literal
// order wherever a sum can end near zero or near a half.
constexpr double RelativeTolerance = 1e-9;

// The differences of one beam, each with where it was found; the first few are kept in full.
class Differences {
public:
    void setPlace(std::string place) { m_place = std::move(place); }

    std::ostream& add()
    {
        ++m_count;
        m_current.str({});
        m_current.precision(17); // a difference may lie in the last bits
        return m_current;
    }
    // Called after every add() through the Found helper below, so that a message is kept whole.
    void commit()
    {
        if (m_kept.size() < KeptInFull)
            m_kept.push_back(m_place + ": " + m_current.str());
    }

    bool empty() const { return m_count == 0; }
    std::string summary() const
    {
        std::string out = std::to_string(m_count) + " difference(s)";
        for (const std::string& line : m_kept)
            out += "\n  " + line;
        if (m_count > static_cast<int>(m_kept.size()))
            out += "\n  ...";
        return out;
    }

private:
    static constexpr std::size_t KeptInFull = 12;
    std::string m_place;
    std::ostringstream m_current;
    std::vector<std::string> m_kept;
    int m_count = 0;
};

// Writes one difference: `found(d) << "what"`; the message is kept when the helper goes away.
class Found {
public:
    explicit Found(Differences& d) : m_d(d), m_os(d.add()) {}
    ~Found() { m_d.commit(); }
    template <class T> Found& operator<<(const T& v)
    {
        m_os << v;
        return *this;
    }

private:
    Differences& m_d;
    std::ostream& m_os;
};

Found found(Differences& d) { return Found(d); }

const char* kindName(LoadKind kind)
{
    switch (kind) {
    case LoadKind::Force:
        return "forces";
    case LoadKind::Moment:
        return "moments";
    case LoadKind::Dist:
        break;
    }
    return "stretches";
}

// ---- Load lists ---------------------------------------------------------------------------------

std::string show(const TForceLoad& f)
{
    std::ostringstream out;
    out << "{" << f.Value << " at " << f.X << " row " << f.Number << "}";
    return out.str();
}
std::string show(const TMomentLoad& m)
{
    std::ostringstream out;
    out << "{" << m.Value << " at " << m.X << " row " << m.Number << "}";
    return out.str();
}
std::string show(const TDistLoad& q)
{
    std::ostringstream out;
    out << "{" << q.Value << " over " << q.XStart << ".." << q.XEnd << " row " << q.Number << "}";
    return out.str();
}

bool same(const TForceLoad& a, const TForceLoad& b) { return a.Value == b.Value && a.X == b.X && a.Number == b.Number; }
bool same(const TMomentLoad& a, const TMomentLoad& b)
{
    return a.Value == b.Value && a.X == b.X && a.Number == b.Number;
}
bool same(const TDistLoad& a, const TDistLoad& b)
{
    return a.Value == b.Value && a.XStart == b.XStart && a.XEnd == b.XEnd && a.Number == b.Number;
}

template <class Record>
void compareList(const char* name, const LoadList<Record>& model, int modelCount, const LoadList<Record>& literal,
                 int literalCount, Differences& d)
{
    if (modelCount != literalCount) {
        found(d) << name << " count " << modelCount << ", literal " << literalCount;
        return;
    }
    for (int i = 1; i <= literalCount; ++i)
        if (!same(model[i], literal[i])) {
            found(d) << name << "[" << i << "] " << show(model[i]) << ", literal " << show(literal[i]);
            return; // the rest of a list out of order says nothing more
        }
}

// The lists of the given kinds, the invalid marks and CalcDone, which every reading clears.
void compareLists(const BeamModel& model, const BeamModel& literal, std::initializer_list<LoadKind> kinds,
                  Differences& d)
{
    for (LoadKind kind : kinds) {
        if (kind == LoadKind::Force)
            compareList("FData", model.FData, model.FCount, literal.FData, literal.FCount, d);
        else if (kind == LoadKind::Moment)
            compareList("MData", model.MData, model.MCount, literal.MData, literal.MCount, d);
        else
            compareList("QData", model.QData, model.QCount, literal.QData, literal.QCount, d);
    }
    if (model.TableInvalid != literal.TableInvalid)
        found(d) << "invalid tables differ";
    if (model.Results.CalcDone != literal.Results.CalcDone)
        found(d) << "CalcDone " << model.Results.CalcDone << ", literal " << literal.Results.CalcDone;
}

void compareFailures(const std::optional<TableReadFailure>& model, const std::optional<TableReadFailure>& literal,
                     Differences& d)
{
    if (model.has_value() != literal.has_value()) {
        found(d) << "reading " << (model ? "failed: " + model->message : std::string("succeeded")) << ", literal "
                 << (literal ? "failed: " + literal->message : std::string("succeeded"));
        return;
    }
    if (model && (model->message != literal->message || model->row != literal->row))
        found(d) << "failure \"" << model->message << "\" row " << model->row << ", literal \"" << literal->message
                 << "\" row " << literal->row;
}

// ---- Results ------------------------------------------------------------------------------------

// The sections the read-out, the report and the design read: every point of both diagrams, at and
// just beside every load, and the supports.
std::vector<double> sectionsOf(const BeamModel& literal)
{
    const TBeamResults& r = literal.Results;
    const double L = literal.Params.Span;
    std::vector<double> xs{0.0, L, L - 0.1, L / 2};
    for (int i = 0; i < r.QPointCount; ++i)
        xs.push_back(r.QPoints[static_cast<std::size_t>(i)].X);
    for (int i = 0; i < r.MPointCount; ++i)
        xs.push_back(r.MPoints[static_cast<std::size_t>(i)].X);
    for (int i = 1; i <= literal.FCount; ++i)
        xs.insert(xs.end(), {literal.FData[i].X - 0.1, literal.FData[i].X + 0.5});
    for (int i = 1; i <= literal.MCount; ++i)
        xs.insert(xs.end(), {literal.MData[i].X - 0.1, static_cast<double>(literal.MData[i].X)});
    for (int i = 1; i <= literal.QCount; ++i)
        xs.insert(xs.end(), {literal.QData[i].XStart + 0.25, literal.QData[i].XEnd - 0.25});
    return xs;
}

// What a difference of a value is measured against: the largest magnitude of its diagram, over the
// reactions, the extremes and every section compared (or 1 for a diagram that is zero throughout).
// The extremes alone would not do: on a 1 mm span every point of the moment diagram is a support
// and its extremes are rounding residues, far smaller than the moment between them.
struct Scales {
    double q = 1.0;
    double m = 1.0;
};

Scales scalesOf(const BeamModel& literal, const std::vector<double>& sections)
{
    const TBeamResults& r = literal.Results;
    double q = std::max({std::abs(r.RA), std::abs(r.RB), std::abs(r.QMax.Value), std::abs(r.QMin.Value)});
    double m = std::max(std::abs(r.MMax.Value), std::abs(r.MMin.Value));
    for (int i = 0; i < r.QPointCount; ++i)
        q = std::max(q, std::abs(static_cast<double>(r.QPoints[static_cast<std::size_t>(i)].Q)));
    for (double x : sections) {
        q = std::max(q, std::abs(reference::literalShearAt(literal, r, x)));
        m = std::max(m, std::abs(reference::literalMomentAt(literal, r, x)));
    }
    return {q > 0.0 ? q : 1.0, m > 0.0 ? m : 1.0};
}

bool close(double a, double b, double scale) { return std::abs(a - b) <= RelativeTolerance * scale; }

void compareValue(const char* name, double model, double literal, double scale, Differences& d)
{
    if (!close(model, literal, scale))
        found(d) << name << " " << model << ", literal " << literal << " (diagram scale " << scale << ")";
}

void compareExtremum(const char* name, const TExtremum& model, const TExtremum& literal, double scale, Differences& d)
{
    if (model.X != literal.X)
        found(d) << name << ".X " << model.X << ", literal " << literal.X;
    compareValue(name, model.Value, literal.Value, scale, d);
}

void compareResults(const TBeamResults& model, const TBeamResults& literal, const Scales& s, Differences& d)
{
    if (model.CalcDone != literal.CalcDone || model.QDiagramReady != literal.QDiagramReady ||
        model.MDiagramReady != literal.MDiagramReady)
        found(d) << "flags CalcDone/QDiagramReady/MDiagramReady " << model.CalcDone << model.QDiagramReady
                 << model.MDiagramReady << ", literal " << literal.CalcDone << literal.QDiagramReady
                 << literal.MDiagramReady;
    compareValue("RA", model.RA, literal.RA, s.q, d);
    compareValue("RB", model.RB, literal.RB, s.q, d);

    if (model.QPointCount != literal.QPointCount)
        found(d) << "QPointCount " << model.QPointCount << ", literal " << literal.QPointCount;
    for (int i = 0; i < std::min(model.QPointCount, literal.QPointCount); ++i) {
        const TQPoint& a = model.QPoints.at(static_cast<std::size_t>(i));
        const TQPoint& b = literal.QPoints.at(static_cast<std::size_t>(i));
        if (a.X != b.X || a.Q != b.Q) {
            found(d) << "QPoints[" << i << "] (" << a.X << ", " << a.Q << "), literal (" << b.X << ", " << b.Q << ")";
            break;
        }
    }
    if (model.MPointCount != literal.MPointCount)
        found(d) << "MPointCount " << model.MPointCount << ", literal " << literal.MPointCount;
    for (int i = 0; i < std::min(model.MPointCount, literal.MPointCount); ++i) {
        const TMPoint& a = model.MPoints.at(static_cast<std::size_t>(i));
        const TMPoint& b = literal.MPoints.at(static_cast<std::size_t>(i));
        if (a.X != b.X || a.Node != b.Node) {
            found(d) << "MPoints[" << i << "] (" << a.X << ", " << a.Node << "), literal (" << b.X << ", " << b.Node
                     << ")";
            break;
        }
    }
    compareExtremum("QMax", model.QMax, literal.QMax, s.q, d);
    compareExtremum("QMin", model.QMin, literal.QMin, s.q, d);
    compareExtremum("MMax", model.MMax, literal.MMax, s.m, d);
    compareExtremum("MMin", model.MMin, literal.MMin, s.m, d);
}

void compareSections(const BeamModel& model, const BeamModel& literal, const std::vector<double>& xs, const Scales& s,
                     Differences& d)
{
    const TBeamResults& r = literal.Results;
    for (double x : xs) {
        const double q = ShearAt(model, x), qLiteral = reference::literalShearAt(literal, r, x);
        if (!close(q, qLiteral, s.q)) {
            found(d) << "ShearAt(" << x << ") " << q << ", literal " << qLiteral;
            return;
        }
        const double m = MomentAt(model, x), mLiteral = reference::literalMomentAt(literal, r, x);
        if (!close(m, mLiteral, s.m)) {
            found(d) << "MomentAt(" << x << ") " << m << ", literal " << mLiteral;
            return;
        }
    }
}

// ---- Picture ------------------------------------------------------------------------------------

constexpr int CharWidth = 7;

int fixedWidth(const std::string& text)
{
    // Every character (not every UTF-8 byte) is CharWidth pixels wide.
    return CharWidth *
           static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::ostream& operator<<(std::ostream& os, TColor c) { return os << int{c.R} << "/" << int{c.G} << "/" << int{c.B}; }

// What differs between two primitives, briefly: a polyline has hundreds of vertices.
std::string difference(const Primitive& a, const Primitive& b)
{
    std::ostringstream out;
    out << "kind " << static_cast<int>(a.kind);
    if (!a.text.empty())
        out << " \"" << a.text << "\"";
    if (a.kind != b.kind)
        out << ", literal kind " << static_cast<int>(b.kind);
    if (a.points.size() != b.points.size())
        out << ", " << a.points.size() << " points, literal " << b.points.size();
    for (std::size_t i = 0; i < std::min(a.points.size(), b.points.size()); ++i)
        if (a.points[i] != b.points[i]) {
            out << ", point " << i << " (" << a.points[i].x << "," << a.points[i].y << "), literal (" << b.points[i].x
                << "," << b.points[i].y << ")";
            break;
        }
    if (a.pen != b.pen)
        out << ", pen " << a.pen.color << " w" << a.pen.width << ", literal " << b.pen.color << " w" << b.pen.width;
    if (a.brush != b.brush)
        out << ", brush " << static_cast<int>(a.brush.style) << " " << a.brush.color << ", literal "
            << static_cast<int>(b.brush.style) << " " << b.brush.color;
    if (a.fontColor != b.fontColor)
        out << ", font " << a.fontColor << ", literal " << b.fontColor;
    if (a.glyph != b.glyph)
        out << ", glyph " << static_cast<int>(a.glyph) << ", literal " << static_cast<int>(b.glyph);
    if (a.text != b.text)
        out << ", literal text \"" << b.text << "\"";
    return out.str();
}

bool same(const Primitive& a, const Primitive& b)
{
    return a.kind == b.kind && a.points == b.points && a.pen == b.pen && a.brush == b.brush &&
           a.fontColor == b.fontColor && a.glyph == b.glyph && a.text == b.text;
}

void compareDrawing(const char* name, const BeamModel& model, const BeamModel& literal, const ViewToggles& toggles,
                    Differences& d)
{
    DrawingView view;
    view.width = 1000;
    view.height = paintBoxHeight(literal.QCount, literal.View.QScale, literal.View.MScale);
    view.toggles = toggles;
    const Drawing a = buildDrawing(model, view, fixedWidth);
    const Drawing b = buildDrawing(literal, view, fixedWidth);
    if (a.clearQDiagramReady != b.clearQDiagramReady)
        found(d) << name << " picture: clearQDiagramReady " << a.clearQDiagramReady << ", literal "
                 << b.clearQDiagramReady;
    if (a.primitives.size() != b.primitives.size())
        found(d) << name << " picture: " << a.primitives.size() << " primitives, literal " << b.primitives.size();
    for (std::size_t i = 0; i < std::min(a.primitives.size(), b.primitives.size()); ++i)
        if (!same(a.primitives[i], b.primitives[i])) {
            found(d) << name << " picture: primitive " << i << " " << difference(a.primitives[i], b.primitives[i]);
            return;
        }
}

void compareDrawings(const BeamModel& model, const BeamModel& literal, Differences& d)
{
    compareDrawing("default", model, literal, ViewToggles{}, d);
    ViewToggles all;
    all.MApproxShow = true;
    all.NumberShow = true;
    compareDrawing("approximation and numbers", model, literal, all, d);
}

// ---- One beam -----------------------------------------------------------------------------------

std::optional<std::string> faultOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

// Reads every reading of the beam into both models the way the window does (table by table, then
// a run) and compares them after every step.
Differences compareBeam(const GeneratedBeam& beam)
{
    Differences d;
    auto model = std::make_unique<BeamModel>();
    auto literal = std::make_unique<BeamModel>();
    for (BeamModel* m : {model.get(), literal.get()}) {
        m->Params.Span = beam.span;
        m->View.MApproxSegments = beam.segments;
    }
    for (std::size_t r = 0; r < beam.readings.size(); ++r) {
        const TableReading& reading = beam.readings[r];
        const std::pair<LoadKind, const std::optional<TableRows>*> tables[] = {{LoadKind::Force, &reading.forces},
                                                                               {LoadKind::Moment, &reading.moments},
                                                                               {LoadKind::Dist, &reading.stretches}};
        for (const auto& [kind, rows] : tables) {
            if (!rows->has_value())
                continue;
            d.setPlace("reading " + std::to_string(r + 1) + ", " + kindName(kind));
            const auto failure = ReadLoadTable(kind, **rows, beam.span, *model, ".");
            const auto literalFailure = reference::literalReadLoadTable(kind, **rows, beam.span, *literal, ".");
            compareFailures(failure, literalFailure, d);
            compareLists(*model, *literal, {kind}, d);
        }
        // A reading of one table must leave the other lists alone.
        d.setPlace("reading " + std::to_string(r + 1) + ", all lists");
        compareLists(*model, *literal, {LoadKind::Force, LoadKind::Moment, LoadKind::Dist}, d);
        d.setPlace("reading " + std::to_string(r + 1) + ", run");
        const auto fault = faultOf([&] { RunExecute(*model); });
        const auto literalFault = faultOf([&] { reference::literalRunExecute(*literal); });
        if (fault != literalFault)
            found(d) << "run " << fault.value_or("succeeded") << ", literal " << literalFault.value_or("succeeded");
        const std::vector<double> sections = sectionsOf(*literal);
        const Scales scales = scalesOf(*literal, sections);
        compareResults(model->Results, literal->Results, scales, d);
        compareSections(*model, *literal, sections, scales, d);
        compareDrawings(*model, *literal, d);
    }
    return d;
}

// A failing beam is printed whole, so that it can be typed in again or regenerated from its seed;
// after the first few only its name is given, to keep a broken build's log readable.
void expectAgreement(const GeneratedBeam& beam, int& failedSoFar)
{
    const Differences d = compareBeam(beam);
    if (d.empty())
        return;
    if (++failedSoFar <= 3)
        ADD_FAILURE() << reference::describe(beam) << d.summary();
    else
        ADD_FAILURE() << beam.name << " seed " << beam.seed << ": " << d.summary();
}

class GeneratedFamily : public testing::TestWithParam<BeamFamily> {};

TEST_P(GeneratedFamily, ReadsAnalysesAndDrawsLikeTheLiteralAlgorithm)
{
    const BeamFamily family = GetParam();
    int failed = 0;
    for (int i = 0; i < reference::familySize(family); ++i)
        expectAgreement(reference::randomBeam(family, reference::familySeed(family, i)), failed);
}

INSTANTIATE_TEST_SUITE_P(Differential, GeneratedFamily, testing::ValuesIn(reference::AllFamilies),
                         [](const testing::TestParamInfo<BeamFamily>& info) {
                             return std::string(reference::familyName(info.param));
                         });

class HandWrittenBeam : public testing::TestWithParam<GeneratedBeam> {};

TEST_P(HandWrittenBeam, ReadsAnalysesAndDrawsLikeTheLiteralAlgorithm)
{
    int failed = 0;
    expectAgreement(GetParam(), failed);
}

// "five kN at mid-span: ..." becomes "FiveKNAtMidSpan...".
std::string testName(const std::string& text)
{
    std::string out;
    bool upper = true;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Differential, HandWrittenBeam, testing::ValuesIn(reference::handWrittenBeams()),
                         [](const testing::TestParamInfo<GeneratedBeam>& info) { return testName(info.param.name); });

// ---- The beams that cost the analysis the most -------------------------------------------------

// The benchmark's adversarial arrangements (bench/BenchBeams.h): loads stacked at one position or at
// the span's end, shears crossing zero or tying with a rounding boundary everywhere, moments tying
// with each other. Each faster step (the sort of equal positions, the exact rechecks computed
// together) is at its hardest here.
GeneratedBeam asGenerated(const bench::BenchBeam& beam)
{
    GeneratedBeam generated;
    generated.name = beam.name;
    generated.span = beam.span;
    generated.segments = beam.segments;
    TableReading reading;
    if (!beam.forces.empty())
        reading.forces = beam.forces;
    if (!beam.moments.empty())
        reading.moments = beam.moments;
    if (!beam.loads.empty())
        reading.stretches = beam.loads;
    generated.readings.push_back(std::move(reading));
    return generated;
}

struct AdversarialCase {
    std::string name;
    int perTable;
};

void PrintTo(const AdversarialCase& c, std::ostream* os) { *os << c.name << " with " << c.perTable << " per table"; }

class AdversarialBeam : public testing::TestWithParam<AdversarialCase> {};

TEST_P(AdversarialBeam, AnalysesAndDrawsLikeTheLiteralAlgorithm)
{
    int failed = 0, found = 0;
    for (const bench::BenchBeam& beam : bench::adversarialBeams(GetParam().perTable))
        if (beam.name == GetParam().name) {
            ++found;
            expectAgreement(asGenerated(beam), failed);
        }
    EXPECT_EQ(found, 1);
}

// The literal algorithm sorts and scans in quadratic time: the beams of forces alone run at the
// tables' capacity, those whose distributed loads make a quarter of a million points there at a
// fifth of it (50 000 points), which it finishes in about two seconds.
INSTANTIATE_TEST_SUITE_P(Differential, AdversarialBeam,
                         testing::Values(AdversarialCase{"one-position", 1000}, AdversarialCase{"span-end", 1000},
                                         AdversarialCase{"zero-length", 1000}, AdversarialCase{"alternating", 5000},
                                         AdversarialCase{"near-ties", 5000}, AdversarialCase{"half-kN", 5000},
                                         AdversarialCase{"balanced", 1000}),
                         [](const testing::TestParamInfo<AdversarialCase>& info) {
                             return testName(info.param.name) + std::to_string(info.param.perTable);
                         });

// ---- The order of equal positions ---------------------------------------------------------------

// Every sequence of up to eight rows over three positions, in every table: the loads must come out
// in the literal exchange order (neither the typed order nor a stable sort's), sorted, and each row
// exactly once. The value is the row number, so a record moved without its value shows too.
TEST(ExchangeOrder, EqualPositionsEndInTheLiteralOrder)
{
    auto model = std::make_unique<BeamModel>();
    auto literal = std::make_unique<BeamModel>();
    const int positions[] = {100, 2000, 3000};
    int sequences = 0;
    for (int length = 1; length <= 8; ++length) {
        std::vector<int> keys(static_cast<std::size_t>(length), 0);
        do {
            for (LoadKind kind : {LoadKind::Force, LoadKind::Moment, LoadKind::Dist}) {
                TableRows rows;
                for (int i = 0; i < length; ++i) {
                    const std::string n = std::to_string(i + 1);
                    const std::string x = std::to_string(positions[keys[static_cast<std::size_t>(i)]]);
                    rows.push_back({n, n, x});
                    if (kind == LoadKind::Dist)
                        rows.back().push_back(std::to_string(6000 - i));
                }
                ASSERT_FALSE(ReadLoadTable(kind, rows, 6000, *model, ".").has_value());
                ASSERT_FALSE(reference::literalReadLoadTable(kind, rows, 6000, *literal, ".").has_value());
                Differences d;
                d.setPlace(kindName(kind));
                compareLists(*model, *literal, {kind}, d);

                std::vector<int> numbers, sortedKeys;
                for (int i = 1; i <= length; ++i) {
                    if (kind == LoadKind::Force)
                        numbers.push_back(model->FData[i].Number), sortedKeys.push_back(model->FData[i].X);
                    else if (kind == LoadKind::Moment)
                        numbers.push_back(model->MData[i].Number), sortedKeys.push_back(model->MData[i].X);
                    else
                        numbers.push_back(model->QData[i].Number), sortedKeys.push_back(model->QData[i].XStart);
                }
                std::vector<int> rowsOnce(static_cast<std::size_t>(length));
                std::iota(rowsOnce.begin(), rowsOnce.end(), 1);
                std::vector<int> sortedNumbers = numbers;
                std::sort(sortedNumbers.begin(), sortedNumbers.end());
                const bool sorted = std::is_sorted(sortedKeys.begin(), sortedKeys.end());
                if (!d.empty() || !sorted || sortedNumbers != rowsOnce) {
                    std::string typed;
                    for (int k : keys)
                        typed += std::to_string(positions[k]) + " ";
                    FAIL() << kindName(kind) << " typed at " << typed << (sorted ? "" : "come out unsorted ")
                           << d.summary();
                }
            }
            ++sequences;
            // The next sequence, as a number in base 3.
            std::size_t i = 0;
            while (i < keys.size() && ++keys[i] == 3)
                keys[i++] = 0;
            if (i == keys.size())
                break;
        } while (true);
    }
    EXPECT_EQ(sequences, 9840); // 3 + 9 + ... + 3^8
}

// ---- The generator reaches what it is meant to --------------------------------------------------

// The differential test is only as good as its beams: if a change to the generator quietly stopped
// producing the hard cases, every comparison would still pass. Counted over all generated beams.
TEST(GeneratedBeams, ReachTheCornersTheyAreMeantFor)
{
    struct Counts {
        int beams = 0, crowdedPosition = 0, forceAndMomentTogether = 0, zeroLength = 0, stretchMeetsForce = 0,
            stretchEndsLeftOfForce = 0, onSupports = 0, negative = 0, tiny = 0, huge = 0, zeroRows = 0, oneKind = 0,
            longTable = 0, shortSpan = 0, longSpan = 0, minSegments = 0, maxSegments = 0, exactHalfShear = 0,
            manySignChanges = 0, runFaults = 0, failedReadings = 0, failedOutsideRereading = 0;
    } c;

    for (BeamFamily family : reference::AllFamilies) {
        for (int i = 0; i < reference::familySize(family); ++i) {
            const GeneratedBeam beam = reference::randomBeam(family, reference::familySeed(family, i));
            auto literal = std::make_unique<BeamModel>();
            literal->Params.Span = beam.span;
            literal->View.MApproxSegments = beam.segments;
            ++c.beams;
            c.shortSpan += beam.span <= 20;
            c.longSpan += beam.span >= 50000;
            c.minSegments += beam.segments == 10;
            c.maxSegments += beam.segments == 50;
            bool zeroRows = false;
            for (const TableReading& reading : beam.readings) {
                const std::pair<LoadKind, const std::optional<TableRows>*> tables[] = {
                    {LoadKind::Force, &reading.forces},
                    {LoadKind::Moment, &reading.moments},
                    {LoadKind::Dist, &reading.stretches}};
                for (const auto& [kind, rows] : tables) {
                    if (!rows->has_value())
                        continue;
                    for (const TableRow& row : **rows)
                        zeroRows |= row.size() > 1 && parseValueCell(row[1], ".") == 0.0;
                    if (reference::literalReadLoadTable(kind, **rows, beam.span, *literal, ".")) {
                        ++c.failedReadings;
                        c.failedOutsideRereading += family != BeamFamily::Rereading;
                    }
                }
                c.runFaults += faultOf([&] { reference::literalRunExecute(*literal); }).has_value();
            }
            c.zeroRows += zeroRows;

            // What the last reading left in the lists.
            const BeamModel& m = *literal;
            std::vector<int> forceXs, momentXs;
            bool negative = false, tiny = false, huge = false, onSupports = false;
            auto value = [&](double v) {
                negative |= v < 0;
                tiny |= std::abs(v) <= 0.001;
                huge |= std::abs(v) >= 1e4;
            };
            for (int i = 1; i <= m.FCount; ++i)
                forceXs.push_back(m.FData[i].X), value(m.FData[i].Value);
            for (int i = 1; i <= m.MCount; ++i)
                momentXs.push_back(m.MData[i].X), value(m.MData[i].Value);
            for (int x : forceXs)
                onSupports |= x == 0 || x == beam.span;
            int mostAtOne = 0;
            for (const auto* xs : {&forceXs, &momentXs})
                for (int x : *xs)
                    mostAtOne = std::max(mostAtOne, static_cast<int>(std::count(xs->begin(), xs->end(), x)));
            c.crowdedPosition += mostAtOne >= 5;
            c.forceAndMomentTogether += std::any_of(forceXs.begin(), forceXs.end(), [&](int x) {
                return std::find(momentXs.begin(), momentXs.end(), x) != momentXs.end();
            });
            bool zeroLength = false, meets = false, endsLeft = false;
            for (int i = 1; i <= m.QCount; ++i) {
                const TDistLoad& q = m.QData[i];
                value(q.Value);
                zeroLength |= q.XStart == q.XEnd;
                for (int x : forceXs) {
                    meets |= q.XStart == x || q.XEnd == x;
                    endsLeft |= q.XEnd == x - 1;
                }
            }
            c.zeroLength += zeroLength;
            c.stretchMeetsForce += meets;
            c.stretchEndsLeftOfForce += endsLeft;
            c.onSupports += onSupports;
            c.negative += negative;
            c.tiny += tiny;
            c.huge += huge;
            c.oneKind += (m.FCount > 0) + (m.MCount > 0) + (m.QCount > 0) == 1;
            c.longTable += std::max({m.FCount, m.MCount, m.QCount}) >= 150;

            // Shears the run rounds from exactly one half, and sign changes of the rounded shear.
            const TBeamResults& r = m.Results;
            if (r.CalcDone && !m.anyTableInvalid()) {
                // The sections the run rounds: the ends, both sides of every force, the stretch ends.
                std::vector<double> sections{0.0, beam.span - 0.1};
                for (int x : forceXs)
                    sections.insert(sections.end(), {x - 0.1, static_cast<double>(x)});
                for (int i = 1; i <= m.QCount; ++i)
                    sections.insert(sections.end(),
                                    {static_cast<double>(m.QData[i].XStart), static_cast<double>(m.QData[i].XEnd)});
                c.exactHalfShear += std::any_of(sections.begin(), sections.end(), [&](double x) {
                    const double q = reference::literalShearAt(m, r, x);
                    return q - std::floor(q) == 0.5;
                });
                int changes = 0;
                for (int i = 1; i < r.QPointCount; ++i)
                    changes += (r.QPoints[i - 1].Q > 0 && r.QPoints[i].Q < 0) ||
                               (r.QPoints[i - 1].Q < 0 && r.QPoints[i].Q > 0);
                c.manySignChanges += changes >= 10;
            }
        }
    }

    std::printf("%d beams: %d with 5+ loads at one position, %d with a force and a moment together, %d with a "
                "zero-length stretch, %d with a stretch meeting a force, %d ending 1 mm left of one, %d with a force "
                "on a support, %d negative, %d with 0.001, %d with 1e4, %d with zero rows, %d of one kind, %d with "
                "150+ loads in a table, %d spans <= 20 mm, %d >= 50 m, %d/%d with 10/50 segments, %d with a shear "
                "of exactly .5, %d with 10+ sign changes, %d failed runs, %d failed readings\n",
                c.beams, c.crowdedPosition, c.forceAndMomentTogether, c.zeroLength, c.stretchMeetsForce,
                c.stretchEndsLeftOfForce, c.onSupports, c.negative, c.tiny, c.huge, c.zeroRows, c.oneKind, c.longTable,
                c.shortSpan, c.longSpan, c.minSegments, c.maxSegments, c.exactHalfShear, c.manySignChanges, c.runFaults,
                c.failedReadings);
    EXPECT_GE(c.beams, 500);
    EXPECT_GE(c.exactHalfShear, 30);
    EXPECT_GE(c.manySignChanges, 30);
    for (int n :
         {c.crowdedPosition, c.forceAndMomentTogether, c.zeroLength, c.stretchMeetsForce, c.stretchEndsLeftOfForce,
          c.onSupports, c.negative, c.tiny, c.huge, c.zeroRows, c.oneKind, c.longTable, c.shortSpan, c.longSpan,
          c.minSegments, c.maxSegments, c.exactHalfShear, c.manySignChanges})
        EXPECT_GE(n, 5);
    EXPECT_GE(c.failedReadings, reference::familySize(BeamFamily::Rereading));
    EXPECT_EQ(c.failedOutsideRereading, 0);
}

} // namespace
} // namespace ferun
