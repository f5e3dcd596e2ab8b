/*
 * Times the unconditional tests from two sides: p-values of single tables, and the whole set of
 * tables a test rejects for given group sizes. The one-test benchmarks share a helper that takes
 * the region as a parameter, and one macro registers them on the same tables, so their times
 * compare directly. Registration happens during static initialisation, before the generated main
 * runs the benchmarks.
 */
#include "analysis/unconditional/UnconditionalMeasures.h"
#include "analysis/unconditional/UnconditionalRegions.h"
#include "bench/TableArguments.h"

#include <benchmark/benchmark.h>

namespace {

// All nine p-values and the statistics of one table.
void BM_ComputeUnconditionalMeasures(benchmark::State& state) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeUnconditionalMeasures(t.a, t.b, t.c, t.d));
}
// Each row is a group: 20 + 180 = 200 against 90 + 710 = 800 is the one table here with unequal
// groups.
BENCHMARK(BM_ComputeUnconditionalMeasures)
    ->ArgNames({"a", "b", "c", "d"})
    ->Args({7, 8, 12, 3})
    ->Args({100, 400, 130, 370})
    ->Args({250, 250, 280, 220})
    ->Args({20, 180, 90, 710})
    ->Args({0, 500, 12, 488})
    // The largest tables, 10,000 a group.
    ->Args({5000, 5000, 5200, 4800})
    ->Args({1000, 9000, 1100, 8900})
    ->Unit(benchmark::kMillisecond);

// One test at a time, as a peer computes it: Boschloo's and Barnard's
// (pooled) two-sided and one-sided (less) p-values.
void PValue(benchmark::State& state, UnconditionalRegion region) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnconditionalPValue(region, t.a, t.b, t.c, t.d));
    // Computed once more after the timed loop, so that the p-value appears beside the time without
    // adding to it. The dereference needs a table for which a value is returned.
    state.counters["p"] = static_cast<double>(*UnconditionalPValue(region, t.a, t.b, t.c, t.d));
}
void BM_BoschlooTwoSided(benchmark::State& state) {
    PValue(state, UnconditionalRegion::BoschlooTwoSided);
}
void BM_BoschlooLess(benchmark::State& state) {
    PValue(state, UnconditionalRegion::BoschlooLess);
}
void BM_BarnardTwoSided(benchmark::State& state) {
    PValue(state, UnconditionalRegion::BarnardTwoSided);
}
void BM_BarnardLess(benchmark::State& state) {
    PValue(state, UnconditionalRegion::BarnardLess);
}
// These tables also appear in the list of the combined benchmark, so one test can be set against
// all of them together. The last line has no semicolon; each use supplies it.
#define UNCONDITIONAL_TABLES(name)                                                                 \
    BENCHMARK(name)                                                                                \
        ->ArgNames({"a", "b", "c", "d"})                                                           \
        ->Args({100, 400, 130, 370})                                                               \
        ->Args({250, 250, 280, 220})                                                               \
        ->Args({20, 180, 90, 710})                                                                 \
        ->Args({0, 500, 12, 488})                                                                  \
        ->Args({5000, 5000, 5200, 4800})                                                           \
        ->Unit(benchmark::kMillisecond)
UNCONDITIONAL_TABLES(BM_BoschlooTwoSided);
UNCONDITIONAL_TABLES(BM_BoschlooLess);
UNCONDITIONAL_TABLES(BM_BarnardTwoSided);
UNCONDITIONAL_TABLES(BM_BarnardLess);

// The tables each two-sided test rejects at 0.05, for exact power.
void BM_UnconditionalRejections(benchmark::State& state) {
    // The argument is cast unchecked, so the registered 0 and 1 must stay in step with the
    // enumerators.
    const auto test = static_cast<UnconditionalTest>(state.range(0));
    const auto n = static_cast<std::int32_t>(state.range(1));
    // Each call returns (n + 1)^2 flags, 10,201 for n = 100, and no stop is requested.
    for (auto _ : state)
        benchmark::DoNotOptimize(UnconditionalRejections(test, n, n, 0.05L));
}
BENCHMARK(BM_UnconditionalRejections)
    ->ArgNames({"barnard", "n"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 1000})
    ->Args({1, 1000})
    // The largest groups, whose windows take about 200 MB.
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
