// The steps between the tables and the picture, each on its own: reading the tables, the analysis
// run, the primitive list, the view of the picture, and the selection of a profile.

#include "AnalysisRun.h"
#include "Assortment.h"
#include "BeamPieces.h"
#include "ElasticLine.h"
#include "PainterReplay.h"
#include "Primitives.h"
#include "Registration.h"
#include "SectionCheck.h"
#include "ViewControl.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ferun::bench {
namespace {

constexpr int ViewWidth = 1000;
constexpr int ViewHeight = 800;

// The picture as the window first draws it: the start toggles, both diagrams at the smallest scale.
DrawingView pictureView(const BeamModel& model)
{
    DrawingView view;
    view.width = ViewWidth;
    view.height = paintBoxHeight(model.QCount, model.View.QScale, model.View.MScale);
    return view;
}

void readTables(benchmark::State& state, const BenchBeam& beam)
{
    // Each reading rewrites the whole list of its kind and sorts it anew, so reading into the same
    // model again does all the work of a first reading; only the model's allocation is left out.
    auto model = readBeam(beam);
    for (auto _ : state) {
        ReadLoadTable(LoadKind::Force, beam.forces, beam.span, *model, ".");
        ReadLoadTable(LoadKind::Moment, beam.moments, beam.span, *model, ".");
        ReadLoadTable(LoadKind::Dist, beam.loads, beam.span, *model, ".");
        benchmark::ClobberMemory();
    }
    state.counters["loads"] = model->FCount + model->MCount + model->QCount;
}

void analysisRun(benchmark::State& state, const BenchBeam& beam)
{
    auto model = readBeam(beam);
    for (auto _ : state) {
        RunExecute(*model);
        benchmark::DoNotOptimize(model->Results.MMax.Value);
    }
    if (!model->Results.CalcDone) {
        state.SkipWithError("the analysis did not run");
        return;
    }
    state.counters["q_points"] = model->Results.QPointCount;
    state.counters["m_points"] = model->Results.MPointCount;
}

void primitiveList(benchmark::State& state, const BenchBeam& beam)
{
    const BeamModel& model = analysedBeam(beam);
    const DrawingView view = pictureView(model);
    const TextWidth textWidth = pictureTextWidth();
    std::size_t primitives = 0;
    for (auto _ : state) {
        const Drawing drawing = buildDrawing(model, view, textWidth);
        primitives = drawing.primitives.size();
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["primitives"] = static_cast<double>(primitives);
}

// What the window does to repaint an unchanged picture at one scroll position: it checks that the
// model and the view are those its primitives were built from, and replays them with the region's
// clip. (After a change the primitives are built first: `Primitives` more.)
void renderView(benchmark::State& state, const BenchBeam& beam, bool bottom)
{
    const BeamModel& model = analysedBeam(beam);
    const DrawingView view = pictureView(model);
    const BeamModel builtFrom = model;
    const Drawing drawing = buildDrawing(model, view, pictureTextWidth());
    // A picture lower than the view is shown from its top, whichever end is asked for.
    const int top = bottom ? std::max(0, view.height - ViewHeight) : 0;
    const QRect region(0, top, ViewWidth, ViewHeight);
    const QColor background = toQColor(InfoBackground);
    for (auto _ : state) {
        if (!(builtFrom == model) || !(pictureView(model) == view)) {
            state.SkipWithError("the model changed");
            return;
        }
        const QImage image = renderDrawingRegion(drawing.primitives, QSize(view.width, view.height), background, region);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["picture_height"] = view.height;
}

const TSort& largestCatalogue()
{
    static const TSort profiles = [] {
        const std::string path = FERUN_SOURCE_DIR "/resources/Sortament/04_dvutavr_gost_r_57837_2017.srt";
        std::ifstream file(path, std::ios::binary);
        if (!file.is_open())
            throw std::runtime_error(path + ": cannot be read");
        std::ostringstream bytes;
        bytes << file.rdbuf();
        const AssortmentReading reading = readAssortment(bytes.str(), path, [](const std::string&) {});
        if (!reading.sort)
            throw std::runtime_error(path + ": not a catalogue");
        return reading.sort->Items;
    }();
    return profiles;
}

// The elastic line of a section from the analysed beam: cutting the loads into pieces, integrating
// them and finding the largest deflection exactly.
void exactDeflection(benchmark::State& state, const BenchBeam& beam)
{
    const BeamModel& model = analysedBeam(beam);
    double largest = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        const BeamCuts cuts = beamCuts(model);
        const ElasticLine line = serviceElasticLine(cuts, model.Params.GammaF, 0.0, 9840.0);
        largest = line.largest().f;
        pieces = cuts.cuts.size();
        benchmark::DoNotOptimize(largest);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

void selection(benchmark::State& state, const BenchBeam& beam, SectionOptions options)
{
    const BeamModel& model = analysedBeam(beam);
    const TSort& profiles = largestCatalogue();
    TSectionOutcome outcome;
    SectionCommandResult result = SectionCommandResult::NotAnalysed;
    for (auto _ : state) {
        outcome = TSectionOutcome{};
        result = CalcElement(model, profiles, false, outcome, options);
        benchmark::DoNotOptimize(outcome.CurrentSection.A);
    }
    // Which way the selection ended tells whether the whole catalogue had to be checked.
    if (result == SectionCommandResult::Done)
        state.SetLabel("chose " + outcome.CurrentSection.Name);
    else if (result == SectionCommandResult::NothingPasses)
        state.SetLabel("nothing passes");
    else
        state.SkipWithError("the selection did not check the catalogue");
    state.counters["profiles"] = static_cast<double>(profiles.size() - 1);
}

// Registers one step for every beam, the beams in their order, as "Step/beam".
template <class Step> void forEachBeam(const std::string& step, Step run)
{
    for (const BenchBeam& beam : benchBeams())
        registerBeamBenchmark(step, beam, run);
}

} // namespace

void registerCoreBenchmarks()
{
    forEachBeam("ReadTables", readTables);
    forEachBeam("Analysis", analysisRun);
    // The arrangements that cost the most; each must stay as fast as the capacity beam.
    for (const BenchBeam& beam : adversarialBeams())
        registerBeamBenchmark("AnalysisAdversarial", beam, analysisRun);
    forEachBeam("Primitives", primitiveList);
    forEachBeam("ViewTop", [](benchmark::State& state, const BenchBeam& beam) { renderView(state, beam, false); });
    forEachBeam("ViewBottom", [](benchmark::State& state, const BenchBeam& beam) { renderView(state, beam, true); });
    forEachBeam("Selection", [](benchmark::State& state, const BenchBeam& beam) { selection(state, beam, {}); });
    forEachBeam("ExactDeflection", exactDeflection);
    // Each profile with its own weight and its own elastic line: a pass over the loads per profile.
    forEachBeam("SelectionExactOwnWeight", [](benchmark::State& state, const BenchBeam& beam) {
        selection(state, beam, {.ExactDeflection = true, .SelfWeight = true});
    });
}

} // namespace ferun::bench
