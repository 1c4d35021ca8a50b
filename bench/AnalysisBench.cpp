// Speed of table reading and of the analysis run as the tables fill up.

#include "AnalysisRun.h"
#include "LoadTableReading.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace ferun;

constexpr int Span = 60000;

// n loads of each kind spread over the span, the way a long table typed by hand looks.
struct Tables {
    TableRows forces, moments, loads;
    explicit Tables(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const int x = static_cast<int>(static_cast<long long>(Span) * i / (n + 1));
            const std::string r = std::to_string(i);
            forces.push_back({r, std::to_string(1 + i % 7) + ".5", std::to_string(x)});
            moments.push_back({r, i % 2 ? "3" : "-2", std::to_string(Span - x)});
            loads.push_back({r, "2.25", std::to_string(x / 2), std::to_string(x)});
        }
    }
};

std::unique_ptr<BeamModel> readBeam(const Tables& t)
{
    auto model = std::make_unique<BeamModel>();
    model->Params.Span = Span;
    ReadLoadTable(LoadKind::Force, t.forces, Span, *model, ".");
    ReadLoadTable(LoadKind::Moment, t.moments, Span, *model, ".");
    ReadLoadTable(LoadKind::Dist, t.loads, Span, *model, ".");
    return model;
}

void BM_ReadLoadTable(benchmark::State& state)
{
    const Tables tables(static_cast<int>(state.range(0)));
    auto model = std::make_unique<BeamModel>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLoadTable(LoadKind::Dist, tables.loads, Span, *model, "."));
}
BENCHMARK(BM_ReadLoadTable)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RunExecute(benchmark::State& state)
{
    const Tables tables(static_cast<int>(state.range(0)));
    auto model = readBeam(tables);
    for (auto _ : state) {
        RunExecute(*model);
        benchmark::DoNotOptimize(model->Results.MMax);
    }
}
BENCHMARK(BM_RunExecute)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
// The full tables: quadratic sorts make this seconds long, so one pass is enough.
BENCHMARK(BM_RunExecute)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
