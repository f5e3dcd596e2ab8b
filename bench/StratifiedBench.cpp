#include "analysis/numeric/NormalQuantile.h"
#include "analysis/stratified/BreslowDay.h"
#include "analysis/stratified/CochranMantelHaenszel.h"
#include "analysis/stratified/MantelHaenszel.h"
#include "analysis/stratified/StratumDetails.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The closed forms of MostStrata strata of random counts 0 to range - 1:
// the Mantel-Haenszel estimates, the CMH and Breslow-Day tests and the
// strata's details (the exact values are timed with their distribution).
void BM_StratifiedClosedForms(benchmark::State& state) {
    std::mt19937_64 random(20261221);
    std::uniform_int_distribution<std::int32_t> count(0, static_cast<std::int32_t>(state.range(0)) -
                                                             1);
    std::vector<Stratum> strata(MostStrata);
    for (Stratum& s : strata)
        s = {count(random), count(random), count(random), count(random)};
    const long double z = IntervalQuantile(0.95L);
    for (auto _ : state) {
        StratifiedMeasures measures;
        const long double crossDifferences = SumOfCrossDifferences(strata);
        FillMantelHaenszelEstimates(strata, crossDifferences, z, measures);
        FillCochranMantelHaenszelTest(strata, crossDifferences, measures);
        FillBreslowDayTest(strata, measures.or_mh, measures);
        benchmark::DoNotOptimize(measures);
        benchmark::DoNotOptimize(StratumDetails(strata, z));
    }
}
BENCHMARK(BM_StratifiedClosedForms)
    ->ArgName("counts")
    ->Arg(1000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
