// ferun_bench: the program's speed at the size of its tables, step by step, on three fixed beams.
// The window and the picture's font need an application object, so this main replaces benchmark's.

#include "Registration.h"

#include <QApplication>

namespace ferun::bench {

void timeBox(benchmark::internal::Benchmark* benchmark, const BenchBeam& beam)
{
    if (beam.full)
        benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
    else
        benchmark->Unit(benchmark::kMicrosecond);
}

} // namespace ferun::bench

int main(int argc, char* argv[])
{
    // No display is needed: the window is drawn offscreen unless a platform is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    ferun::bench::registerCoreBenchmarks();
    ferun::bench::registerWindowBenchmarks();
    ferun::bench::registerCliBenchmarks();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ferun::bench::releaseWindows();
    return 0;
}
