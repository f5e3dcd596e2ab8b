#include "analysis/power/ExactPower.h"

#include <benchmark/benchmark.h>

namespace {

// The exact power of each test with 1,000 a group.
void BM_ExactPower(benchmark::State& state) {
    const auto test = static_cast<PowerTest>(state.range(0));
    state.SetLabel(std::string(PowerTestName(test)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputePower({test, 0.05L, 0.3L, 0.36L, 1000, 1000}));
}
BENCHMARK(BM_ExactPower)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// Sample sizes of about 5,000 a group (0.3 against 0.326 at 80 %), and of
// about 300 for the unconditional tests (0.3 against 0.41).
void BM_SampleSize(benchmark::State& state) {
    const auto test = static_cast<PowerTest>(state.range(0));
    const bool unconditional = test == PowerTest::Boschloo || test == PowerTest::Barnard;
    state.SetLabel(std::string(PowerTestName(test)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ComputeSampleSize({test, 0.05L, 0.3L, unconditional ? 0.41L : 0.326L, 1, 0.8L}));
}
BENCHMARK(BM_SampleSize)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
