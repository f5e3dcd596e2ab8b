#include "Prob.h"
#include "Report.h"
#include "TableAnalysis.h"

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
        t.RefreshMargins();
        t.RefreshExpected();
        t.CalcChiSq();
        t.CalcYatesChiSq();
        t.CalcFisher(false);
        t.CalcFisher(true);
        benchmark::DoNotOptimize(BuildReport(t, '.'));
    }
}
BENCHMARK(BM_WholeCalculationOfTheDefaultTable);

void BM_FisherExact(benchmark::State& state) {
    const auto a = static_cast<std::int32_t>(state.range(0));
    const auto b = static_cast<std::int32_t>(state.range(1));
    const auto c = static_cast<std::int32_t>(state.range(2));
    const auto d = static_cast<std::int32_t>(state.range(3));
    for (auto _ : state)
        benchmark::DoNotOptimize(FisherExact(a, b, c, d, false));
}
BENCHMARK(BM_FisherExact)->Args({1000, 1000, 1000, 1000})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
