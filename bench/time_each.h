#pragma once
// The timing of the benchmarks whose cost must grow no faster than the
// rows or points they work on: each run at 5,000 and 50,000, the fitted
// complexity O(N), and only the step a user waits for timed.

#include <benchmark/benchmark.h>

#include <functional>

// Times Act alone, with Prepare run untimed before each Act; N is the
// benchmark's argument.
inline void TimeEach(benchmark::State& state, const std::function<void()>& Prepare, const std::function<void()>& Act)
{
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        state.ResumeTiming();
        Act();
    }
    state.SetComplexityN(state.range(0));
}

inline void AtFiveAndFiftyThousand(benchmark::internal::Benchmark* Benchmark)
{
    Benchmark->Arg(5000)->Arg(50000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
