#include "analysis/binomial/BinomialLogProbability.h"

#include "tests/analysis/BinomialOracle.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct PointCase {
    const char* name;
    std::int64_t x, m;
    long double t;
};

void PrintTo(const PointCase& c, std::ostream* os) {
    *os << "P(X = " << c.x << ") of " << c.m << " trials at t = " << static_cast<double>(c.t);
}

constexpr std::int64_t Largest = 4294967294; // b + c of two counts 2^31 - 1
constexpr std::int64_t Half = Largest / 2;

class BinomialLogProbabilityTest : public testing::TestWithParam<PointCase> {};

// ln P against the logarithm of the oracle's P(X = x): its absolute error is
// P's relative one. The deviance near the mean takes its series, farther out
// the direct form, and the ends their own forms.
TEST_P(BinomialLogProbabilityTest, AgreesWithHighPrecision) {
    const PointCase& c = GetParam();
    const long double expected = std::log(ReferenceBinomialTails(c.x, c.m, c.t).at);
    const long double logP = BinomialLogProbability(c.m, c.x).At(BinomialOdds(c.t));
    EXPECT_NEAR(logP, expected, 1e-13L * std::max(1.0L, std::fabs(expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BinomialLogProbabilityTest,
    testing::Values(
        // 1/256 and 8/256: the table of d(n) and the series of the deviance.
        PointCase{"NoneOfEight", 0, 8, 0}, PointCase{"OneOfEight", 1, 8, 0},
        PointCase{"AllOfEight", 8, 8, 0}, PointCase{"OneTrial", 1, 1, -3},
        PointCase{"AtTheMean", 500, 1000, 0}, PointCase{"TwoDeviationsOut", 532, 1000, 0},
        PointCase{"Tilted", 300, 1288, -0.358L},
        // Far from the mean, by the direct form: 1e-161 and 1e-4573.
        PointCase{"FarTail", 100, 1000, 0}, PointCase{"NearTheEndOfTheRange", 30, 1000, 11},
        // d(n) by its series at 16 and beyond.
        PointCase{"SixteenOfThirtyTwo", 16, 32, 0.1L}, PointCase{"Thousands", 2100, 5000, 0.2L},
        // p within 1e-9 of 1, q by its own: P(20 failures) of a mean of 8.8.
        PointCase{"FewFailures", Largest - 20, Largest, 20},
        PointCase{"NoFailure", Largest, Largest, 25},
        PointCase{"FirstOfTheLargest", 0, Largest, -23}, PointCase{"Middle", Half, Largest, 0},
        // 18 and 150 standard deviations out: 1e-73 and 1e-4907.
        PointCase{"LargestFarTail", Half + 600000, Largest, 0},
        PointCase{"LargestNearTheEndOfTheRange", Half + 4926000, Largest, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
