/*
 * Checks the exact and mid-p confidence limits of a binomial proportion, and of its odds, against
 * high-precision references. Each case gives x successes of m trials and a level; the test
 * computes both kinds of limits together, then the exact ones alone, and Agree compares four
 * numbers per interval. The cases run from a single trial to billions and include both ends, x = 0
 * and x = m.
 */
#include "analysis/binomial/BinomialLimits.h"

#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/ReferenceMatch.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct LimitsCase {
    const char* name;
    std::int64_t x, m;
    long double level = 0.95L;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LimitsCase.
void PrintTo(const LimitsCase& c, std::ostream* os) {
    *os << c.x << " of " << c.m << " at the level " << static_cast<double>(c.level);
}

::testing::AssertionResult Agree(const LogOddsLimits& limits, const ReferenceLimits& expected) {
    // Differences are collected instead of returning at the first, so one failure shows every
    // limit that is off.
    std::string differences;
    const auto compare = [&](const char* name, const MeasureValue& value,
                             const MeasureValue& reference) {
        if (const ::testing::AssertionResult match = MatchesReference(value, reference); !match)
            differences += std::string(name) + ": " + match.message() + "\n";
    };
    compare("lower p", MeasureValue::Of(limits.LowerProportion()), expected.lowerProportion);
    compare("upper p", MeasureValue::Of(limits.UpperProportion()), expected.upperProportion);
    compare("lower odds", limits.LowerOdds(), expected.lowerOdds);
    compare("upper odds", limits.UpperOdds(), expected.upperOdds);
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}

class BinomialLimitsTest : public testing::TestWithParam<LimitsCase> {};

TEST_P(BinomialLimitsTest, ExactAndMidPLimitsAgreeWithHighPrecision) {
    const LimitsCase& c = GetParam();
    BinomialDistribution X(c.m, c.x);
    const ProportionLimits limits = ExactAndMidPLimits(X, c.level);
    EXPECT_TRUE(Agree(limits.exact, ReferenceExactLimits(c.x, c.m, c.level))) << "exact";
    EXPECT_TRUE(Agree(limits.midP, ReferenceMidPLimits(c.x, c.m, c.level))) << "mid-p";
    // A second distribution, so that ExactLimits cannot draw on anything the call above may have
    // left in X.
    BinomialDistribution Y(c.m, c.x);
    EXPECT_TRUE(Agree(ExactLimits(Y, c.level), ReferenceExactLimits(c.x, c.m, c.level)))
        << "exact alone";
}

// Twice 2^31 - 1, beyond 32 bits, hence the 64-bit type. It is even, so Largest / 2 below is
// exactly half the trials.
constexpr std::int64_t Largest = 4294967294; // b + c of two counts 2^31 - 1

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, BinomialLimitsTest,
    testing::Values(
        // The discordant pairs 1 and 7: the mid-p odds 0.0063 to 0.924.
        LimitsCase{"OneOfEight", 1, 8}, LimitsCase{"NoneOfEight", 0, 8},
        LimitsCase{"AllOfEight", 8, 8}, LimitsCase{"NoneOfOne", 0, 1}, LimitsCase{"OneOfOne", 1, 1},
        LimitsCase{"Half", 10, 20}, LimitsCase{"NinetyNinePercent", 7, 20, 0.99L},
        LimitsCase{"NarrowestLevel", 7, 20, 0.999999L}, LimitsCase{"LowLevel", 7, 20, 1e-9L},
        // At the ends at a level below 1/2 the mid-p limit solves P(X > 0) =
        // 1 - alpha (P(X < m) at the other end): P(0)/2 = alpha/2 would keep
        // only the digits of 1/2 - alpha/2.
        LimitsCase{"MidPAtTheLowEndAtALowLevel", 0, 7, 1e-8L},
        LimitsCase{"MidPAtTheHighEndAtALowLevel", 7, 7, 1e-8L}, LimitsCase{"Thousands", 1000, 5000},
        LimitsCase{"Middle", Largest / 2, Largest}, LimitsCase{"FewOfTheLargest", 3, Largest},
        LimitsCase{"AllButOneOfTheLargest", Largest - 1, Largest},
        LimitsCase{"AllOfTheLargest", Largest, Largest},
        // The trials of the accuracy of a diagnostic table of four counts 2^31 - 1.
        LimitsCase{"LargestTotal", 1, 8589934588}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
