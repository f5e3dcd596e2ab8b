#include "analysis/binomial/BinomialDistribution.h"

#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/ReferenceMatch.h"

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

} // namespace
