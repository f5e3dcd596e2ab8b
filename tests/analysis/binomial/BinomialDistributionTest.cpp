#include "analysis/binomial/BinomialDistribution.h"

#include "analysis/binomial/BinomialWindow.h"
#include "analysis/numeric/ExtendedExp.h"
#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/MpfrReal.h"
#include "tests/analysis/ReferenceMatch.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct TailCase {
    const char* name;
    std::int64_t x, m;
    long double t;
};

void PrintTo(const TailCase& c, std::ostream* os) {
    *os << c.x << " of " << c.m << " at t = " << static_cast<double>(c.t);
}

constexpr std::int64_t Largest = 4294967294; // b + c of two counts 2^31 - 1
constexpr std::int64_t Half = Largest / 2;

class BinomialDistributionTest : public testing::TestWithParam<TailCase> {};

// P(X < x), P(X = x) and P(X > x), each its own sum over the total.
TEST_P(BinomialDistributionTest, TailsAgreeWithHighPrecision) {
    const TailCase& c = GetParam();
    BinomialDistribution X(c.m, c.x);
    const SplitMoments& s = X.MomentsAt(c.t, SumsUse::Tails);
    const ReferenceTails expected = ReferenceBinomialTails(c.x, c.m, c.t);
    const long double total = s.Total();
    EXPECT_TRUE(
        MatchesReference(MeasureValue::Of(s.below / total), MeasureValue::Of(expected.below)));
    EXPECT_TRUE(MatchesReference(MeasureValue::Of(s.at / total), MeasureValue::Of(expected.at)));
    EXPECT_TRUE(
        MatchesReference(MeasureValue::Of(s.above / total), MeasureValue::Of(expected.above)));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BinomialDistributionTest,
    testing::Values(
        // McNemar's exact test of 1 and 7 discordant pairs: 0.03515625 and 1/256.
        TailCase{"OneOfEight", 1, 8, 0}, TailCase{"NoneOfEight", 0, 8, 0},
        TailCase{"AllOfEight", 8, 8, 0}, TailCase{"OneTrial", 0, 1, -3},
        TailCase{"Tilted", 3, 10, 1.5L},
        // Either side of the oracle's whole sums.
        TailCase{"WholeSums", 2000, 4096, 0.1L}, TailCase{"Window", 2100, 5000, 0.2L},
        // The whole window walked at the mean, one side alone from a unit off
        // it on, its other side from the whole.
        TailCase{"AtTheMean", 500, 1000, 0}, TailCase{"OneFromTheMean", 501, 1000, 0},
        TailCase{"HighProportion", 4700, 5000, 3},
        // p within 1e-9 of 1: 20 failures where 8.8 are expected.
        TailCase{"FewFailures", Largest - 20, Largest, 20},
        // p near 1 and near 0: the anchor far below the mode, then alone in a
        // window below the extended range.
        TailCase{"ProportionNearOne", 5, 10, 40}, TailCase{"FarBelowTheRange", 5, 10, -10000},
        TailCase{"Middle", Half, Largest, 0},
        // 18 standard deviations from the mode: tails of 1e-73.
        TailCase{"FarTail", Half + 600000, Largest, 0},
        // 4.9 million weights from the mode: 1e-4907, near the end of the range.
        TailCase{"TailNearTheEndOfTheRange", Half + 4926000, Largest, 0},
        // 1e-5260 and 2^-4294967293: below the normal range, 0 without a walk.
        TailCase{"TailBelowTheRange", Half + 5100000, Largest, 0},
        TailCase{"OneOfTheLargest", 1, Largest, 0}, TailCase{"SmallProportion", 3, Largest, -20.5L},
        // The trials of the accuracy of a diagnostic table of four counts 2^31 - 1.
        TailCase{"LargestTotal", 4294967294, 8589934588, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first i with w(i + 1) <= w(i), (m - i) psi <= i + 1, is the least
// integer from (m psi - 1) / (1 + psi) on, here at 256 bits for the extended
// psi: at psi = 1 the bound is (m - 1) / 2 exactly, the tie of the two
// middle weights of an odd m.
TEST(BinomialModeTest, IsTheFirstCellWhoseSuccessorWeighsNoMore) {
    for (const std::int64_t m : {1LL, 2LL, 9LL, 10LL, 1000LL, 4294967294LL, 8589934588LL})
        for (const long double t : {0.0L, 0.3L, -2.5L, 1e-9L, 40.0L, -40.0L}) {
            const long double psi = ExtendedExp(t);
            const Real Psi(psi), One(1.0L);
            Real bound = (Real(m) * Psi - One) / (One + Psi);
            mpfr_ceil(bound.get(), bound.get());
            const std::int64_t expected =
                std::clamp<std::int64_t>(mpfr_get_sj(bound.get(), MPFR_RNDN), 0, m);
            EXPECT_EQ(BinomialModeOf(m, psi), expected) << m << " trials at t = " << (double)t;
        }
}

} // namespace
