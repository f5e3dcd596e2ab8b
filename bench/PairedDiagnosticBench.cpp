#include "analysis/diagnostic/ComputeDiagnosticMeasures.h"
#include "analysis/paired/ComputePairedMeasures.h"
#include "bench/TableArguments.h"

#include <benchmark/benchmark.h>

namespace {

// Every measure of one paired table at the default confidence level.
void BM_ComputePairedMeasures(benchmark::State& state) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputePairedMeasures(t.a, t.b, t.c, t.d, 0.95L));
}

// Every measure of one diagnostic table at the default confidence level,
// with the predictive values at a prevalence.
void BM_ComputeDiagnosticMeasures(benchmark::State& state) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDiagnosticMeasures(t.a, t.b, t.c, t.d, 0.95L, 0.1L));
}

// Typical tables, counts near 1,000, and the largest: there McNemar's test
// walks the whole window at psi = 1, some 700,000 weights (m = 2^32 - 2),
// and each limit the side of the anchor away from the mean, some 290,000
// (m = 2^32 - 2) and 410,000 (m = 2^33 - 4).
void TypicalTables(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"a", "b", "c", "d"})
        ->Args({1, 1, 7, 12})
        ->Args({40, 15, 15, 3})
        ->Args({412, 95, 233, 601})
        ->Args({999, 998, 997, 996})
        ->Args({2147483647, 2147483647, 2147483647, 2147483647})
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ComputePairedMeasures)->Apply(TypicalTables);
BENCHMARK(BM_ComputeDiagnosticMeasures)->Apply(TypicalTables);

} // namespace

BENCHMARK_MAIN();
