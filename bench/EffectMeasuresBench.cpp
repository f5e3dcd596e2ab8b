#include "analysis/measures/ComputeEffectMeasures.h"
#include "bench/TableArguments.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Every measure of one table at the default confidence level.
void BM_ComputeEffectMeasures(benchmark::State& state) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeEffectMeasures(t.a, t.b, t.c, t.d));
}
BENCHMARK(BM_ComputeEffectMeasures)
    ->ArgNames({"a", "b", "c", "d"})
    // Typical tables: counts below 1,000.
    ->Args({40, 15, 15, 3})
    ->Args({3, 1, 1, 3})
    ->Args({4, 6, 6, 4})
    ->Args({0, 9, 7, 3})
    ->Args({37, 18, 52, 9})
    ->Args({412, 95, 233, 601})
    ->Args({999, 999, 999, 999})
    // At the capacity of FisherExact.
    ->Args({15000, 15000, 15000, 15000})
    ->Args({20000, 10000, 10000, 20000})
    ->Args({30000, 0, 0, 0})
    ->Args({697, 1104, 149413, 235489})
    // Huge counts: narrow and wide distributions.
    ->Args({100000, 1, 1, 100000})
    ->Args({999999999, 1, 1, 999999999})
    ->Args({2147483647, 1, 1, 2147483647})
    ->Args({10, 10, 999999990, 10})
    ->Args({999999999, 999999998, 999999997, 999999996})
    ->Args({2147483647, 2147483647, 2147483647, 2147483647})
    ->Unit(benchmark::kMicrosecond);

// Every measure of random tables with counts from 0 to the argument, one
// table an iteration: the mean time a table over many tables, none chosen.
// The same tables on every run and machine.
void BM_ComputeEffectMeasuresOfRandomTables(benchmark::State& state) {
    const auto largestCount = static_cast<std::uint32_t>(state.range(0));
    std::mt19937 generator(20261220);
    std::vector<std::int32_t> counts(4 * 4096);
    for (std::int32_t& count : counts)
        count = static_cast<std::int32_t>(generator() % (largestCount + 1));
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t* t = &counts[next];
        benchmark::DoNotOptimize(ComputeEffectMeasures(t[0], t[1], t[2], t[3]));
        next = (next + 4) % counts.size();
    }
}
BENCHMARK(BM_ComputeEffectMeasuresOfRandomTables)
    ->ArgName("largest_count")
    ->Arg(40)
    ->Arg(999)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
