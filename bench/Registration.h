#pragma once

#include "BenchBeams.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <string>

namespace ferun::bench {

// The capacity beam's steps may take seconds each with a slow algorithm: each repetition of them runs
// a single iteration. The smaller beams run as many iterations as the minimum time asks. How often
// each benchmark is repeated (and so what its median is taken over) is left to
// --benchmark_repetitions, which scripts/bench sets.
void timeBox(benchmark::internal::Benchmark* benchmark, const BenchBeam& beam);

// Registers `run` for the beam as "step/beam", time-boxed, and returns it for settings of its own.
// A fault of the program (a refused table, a checked-arithmetic error) ends that benchmark with its
// message instead of ending the whole executable.
template <class Run>
benchmark::internal::Benchmark* registerBeamBenchmark(const std::string& step, const BenchBeam& beam, Run run)
{
    const BenchBeam* b = &beam;
    auto guarded = [b, run](benchmark::State& state) {
        try {
            run(state, *b);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
    };
    benchmark::internal::Benchmark* registered =
        benchmark::RegisterBenchmark((step + "/" + beam.name).c_str(), guarded);
    timeBox(registered, beam);
    return registered;
}

// The benchmarks of each file, registered in the order they are reported.
void registerCoreBenchmarks();
void registerWindowBenchmarks();
void registerCliBenchmarks();

// Closes the windows the benchmarks opened, while the application still exists.
void releaseWindows();

} // namespace ferun::bench
