#include "analysis/fisher/Prob.h"
#include "analysis/report/Report.h"
#include "analysis/report/TableAnalysis.h"
#include "bench/TableArguments.h"

#include <benchmark/benchmark.h>

namespace {

// What the window does for the default table: refresh, the four calculation
// steps in order, and the report.
void BM_WholeCalculationOfTheDefaultTable(benchmark::State& state) {
    for (auto _ : state) {
        TTableAnalysis t;
        t.a = 40;
        t.b = 15;
        t.c = 15;
        t.d = 3;
        AnalyseWholeTable(t);
        benchmark::DoNotOptimize(BuildReport(t, '.'));
    }
}
BENCHMARK(BM_WholeCalculationOfTheDefaultTable);

// Two-sided, as the first Fisher step of the calculation.
void BM_FisherExact(benchmark::State& state) {
    const TableArguments t(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(FisherExact(t.a, t.b, t.c, t.d, false));
}
BENCHMARK(BM_FisherExact)
    ->ArgNames({"a", "b", "c", "d"})
    ->Args({40, 15, 15, 3})
    ->Args({1000, 1000, 1000, 1000})
    ->Args({8000, 8000, 8000, 8000})
    ->Args({10000, 10000, 10000, 10000})
    ->Args({16392, 0, 0, 0})
    ->Args({8196, 8196, 0, 0})
    ->Args({10, 10, 999999990, 10})
    ->Args({697, 1104, 149413, 235489})
    // The widest range of cell a within the capacity.
    ->Args({15000, 15000, 15000, 15000})
    ->Args({30000, 0, 0, 0})
    // Far tails of the widest distributions: P of about 1e-2146 and 1e-3908,
    // the longest windows within the capacity.
    ->Args({21000, 9000, 9000, 21000})
    ->Args({23000, 7000, 7000, 23000})
    // Close below the pass limit of the running products (3825 passes).
    ->Args({30, 20, 20, 30})
    // Arbitrary tables of 10^2 to 10^4 counts.
    ->Args({37, 18, 52, 9})
    ->Args({412, 95, 233, 601})
    ->Args({1894, 3310, 2702, 1046})
    ->Args({5120, 312, 4477, 90})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
