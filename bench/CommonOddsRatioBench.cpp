// The exact conditional values of a common odds ratio over sets of strata:
// 10 strata of about 1,000 subjects and 50 of about 10,000 (rows split 30 to
// 70 %, event rates 10 to 60 % in each row, fixed seed). With --print-sets
// it writes the sets instead (set, a, b, c, d, tab-separated), for
// bench/stratified-exact-vs-r.sh to time R on the same ones.
#include "analysis/stratified/CommonOddsRatio.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Strata = std::vector<Stratum>;

// Sets of the given number of strata of about the given size each.
std::vector<Strata> RandomSets(int sets, int strata, int size, unsigned seed) {
    std::mt19937_64 random(seed);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    std::vector<Strata> result(static_cast<std::size_t>(sets));
    for (Strata& set : result)
        for (int k = 0; k < strata; ++k) {
            const int n = static_cast<int>(size * uniform(0.9, 1.1));
            const int row1 = static_cast<int>(n * uniform(0.3, 0.7)), row2 = n - row1;
            const int a = static_cast<int>(row1 * uniform(0.1, 0.6));
            const int c = static_cast<int>(row2 * uniform(0.1, 0.6));
            set.push_back({a, row1 - a, c, row2 - c});
        }
    return result;
}

const std::vector<Strata>& SmallSets() {
    static const std::vector<Strata> sets = RandomSets(20, 10, 1000, 20261223);
    return sets;
}
const std::vector<Strata>& LargeSets() {
    static const std::vector<Strata> sets = RandomSets(3, 50, 10000, 20261224);
    return sets;
}

void Run(benchmark::State& state, const std::vector<Strata>& sets) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeCommonOddsRatio(sets[i], 0.95L));
        i = (i + 1) % sets.size();
    }
}

void TenStrataOf1000(benchmark::State& state) {
    Run(state, SmallSets());
}
void FiftyStrataOf10000(benchmark::State& state) {
    Run(state, LargeSets());
}
BENCHMARK(TenStrataOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(FiftyStrataOf10000)->Unit(benchmark::kMillisecond);

void PrintSets(const char* name, const std::vector<Strata>& sets) {
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (const Stratum& x : sets[s])
            std::printf("%s%zu\t%d\t%d\t%d\t%d\n", name, s, x[0], x[1], x[2], x[3]);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--print-sets") == 0) {
        std::printf("set\ta\tb\tc\td\n");
        PrintSets("small", SmallSets());
        PrintSets("large", LargeSets());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
