// A beam file opened as the window opens it: its tables read into the model, then the analysis run,
// compared with the reading and the run as first written.
#include "AnalysisRun.h"
#include "BeamDataFile.h"
#include "BeamPieces.h"
#include "ElasticLine.h"
#include "FuzzCheck.h"
#include "LiteralAnalysis.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

using ferun::fuzz::require;

namespace {

template <class Run> std::optional<std::string> faultOf(Run run)
{
    try {
        run();
    } catch (const ferun::IntegerOverflowError& e) {
        return e.what();
    } catch (const ferun::RangeCheckError& e) {
        return e.what();
    } catch (const ferun::DivisionByZeroError& e) {
        return e.what();
    }
    return std::nullopt;
}

// Values are not required finite: loads near the largest double give infinite reactions and
// moments, which the drawing and the report already take.
void checkResults(const ferun::TBeamResults& r, std::int32_t span)
{
    for (const ferun::TExtremum* e : {&r.QMax, &r.MMax, &r.QMin, &r.MMin})
        require(e->X >= 0 && e->X <= span, "an extreme lies on the beam");
    require(r.QPointCount >= 0 && static_cast<std::size_t>(r.QPointCount) <= r.QPoints.size(), "the shear points are counted");
    require(r.MPointCount >= 0 && static_cast<std::size_t>(r.MPointCount) <= r.MPoints.size(), "the moment points are counted");
}

// The largest deflection is found where it lies: no section deflects more, and it is on the beam.
void checkElasticLine(const ferun::BeamModel& model)
{
    const ferun::ElasticLine line = ferun::serviceElasticLine(ferun::beamCuts(model), 1.2, 0.0, 1000.0);
    const ferun::ElasticLine::Point largest = line.largest();
    if (!std::isfinite(largest.f) || !std::isfinite(largest.x))
        return; // loads near the largest double
    const double span = model.Params.Span;
    require(largest.x >= 0 && largest.x <= span, "the largest deflection lies on the beam");
    // Loads of both signs may nearly cancel: the rounding of a deflection is measured against what
    // the loads could deflect each alone, not against the small sum.
    double alone = 0;
    for (int i = 1; i <= model.FCount; ++i)
        alone += 1000 * std::fabs(model.FData[i].Value) * span * span * span;
    for (int i = 1; i <= model.MCount; ++i)
        alone += 1e6 * std::fabs(model.MData[i].Value) * span * span;
    for (int i = 1; i <= model.QCount; ++i)
        alone += std::fabs(model.QData[i].Value) * (model.QData[i].XEnd - model.QData[i].XStart) * span * span * span;
    alone /= ferun::sectionStiffness(1000.0);
    if (!std::isfinite(alone))
        return;
    const double slack = std::fabs(largest.f) * 1e-9 + alone * 1e-9 + 1e-300;
    for (int k = 0; k <= 64; ++k) {
        const double f = line.at(span * k / 64);
        if (std::isfinite(f))
            require(std::fabs(f) <= std::fabs(largest.f) + slack, "no section deflects more than the largest");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const ferun::BeamFileReading reading =
        ferun::ReadBeamData(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.data)
        return 0;
    const ferun::BeamData& beam = *reading.data;

    static const auto start = std::make_unique<const ferun::BeamModel>();
    static auto model = std::make_unique<ferun::BeamModel>();
    static auto literal = std::make_unique<ferun::BeamModel>();
    *model = *start;
    model->Params.Span = beam.Span;
    *literal = *model;

    const std::pair<ferun::LoadKind, const ferun::TableRows*> tables[] = {
        {ferun::LoadKind::Force, &beam.Forces}, {ferun::LoadKind::Moment, &beam.Moments}, {ferun::LoadKind::Dist, &beam.Loads}};
    for (const auto& [kind, rows] : tables) {
        const auto failure = ferun::ReadLoadTable(kind, *rows, beam.Span, *model, ".");
        const auto literalFailure = ferun::reference::literalReadLoadTable(kind, *rows, beam.Span, *literal, ".");
        require(failure.has_value() == literalFailure.has_value(), "the literal reading fails on the same tables");
    }
    require(*model == *literal, "the literal reading leaves the same lists");

    const auto fault = faultOf([&] { ferun::RunExecute(*model); });
    const auto literalFault = faultOf([&] { ferun::reference::literalRunExecute(*literal); });
    require(fault == literalFault, "the run fails exactly when the literal run fails, with the same fault");
    if (model->Results.CalcDone) {
        checkResults(model->Results, beam.Span);
        checkElasticLine(*model);
    }
    return 0;
}
