/*
 * Checks ComputeSampleSize against a direct scan of oracle powers. Two sizes are sought because
 * the power of an exact test can drop again when a subject is added: the first n1 that reaches the
 * target, and the first from which the power stays there up to twice that n1. Further tests cover
 * a target out of reach, a stability check cut short by the largest study, and a search cancelled
 * from outside.
 */
#include "analysis/power/ExactPower.h"
#include "tests/analysis/PowerOracle.h"

#include <gtest/gtest.h>
#include <map>
#include <stop_token>
#include <string>

namespace {

// The smallest n1 reaching the target and the smallest from which every n1
// up to twice it does, by the definition, over the oracle's powers.
struct BruteForce {
    // first is incremented before it is used, so the scan begins at n1 = 1.
    std::int64_t first = 0, stable = 0;
};

// Neither loop has an upper bound, so the question's power must reach its target and stay there.
// secondGroup has to round n2 as ComputeSampleSize does, or the two would compare different
// studies.
BruteForce ScanOracle(const SampleSizeQuestion& q, std::int64_t (*secondGroup)(std::int64_t)) {
    // Remembers powers because successive ranges overlap: after 10 to 20 comes 11 to 22, which
    // needs just 21 and 22 anew.
    std::map<std::int64_t, double> power;
    const auto at = [&](std::int64_t n1) {
        if (!power.contains(n1))
            power[n1] =
                ReferencePower(q.test, q.alpha, q.p1, q.p2, n1, secondGroup(n1)).power.get_d();
        return power[n1];
    };
    BruteForce result;
    while (at(++result.first) < q.target_power) {
    }
    for (result.stable = result.first;; ++result.stable) {
        bool stays = true;
        for (std::int64_t n1 = result.stable; n1 <= 2 * result.stable && stays; ++n1)
            stays = at(n1) >= q.target_power;
        if (stays)
            return result;
    }
}

TEST(SampleSizeTest, MatchesAScanOfTheOracle) {
    struct Case {
        SampleSizeQuestion question;
        std::int64_t (*secondGroup)(std::int64_t);
    };
    // The functions round the second group up: for n1 = 5 the ratio 2/3 gives (10 + 2) / 3 = 4,
    // and 1/3 gives 7 / 3 = 2 in whole numbers.
    const Case cases[] = {
        {{PowerTest::Fisher, 0.05L, 0.15L, 0.75L, 1, 0.6L}, [](std::int64_t n1) { return n1; }},
        {{PowerTest::MidP, 0.05L, 0.2L, 0.8L, 1, 0.7L}, [](std::int64_t n1) { return n1; }},
        {{PowerTest::ChiSquare, 0.05L, 0.1L, 0.7L, 2 / 3.0L, 0.5L},
         [](std::int64_t n1) { return (2 * n1 + 2) / 3; }},
        {{PowerTest::FisherGreater, 0.1L, 0.7L, 0.2L, 1 / 3.0L, 0.6L},
         [](std::int64_t n1) { return (n1 + 2) / 3; }},
    };
    for (const Case& c : cases) {
        const SampleSizeQuestion& q = c.question;
        const BruteForce expected = ScanOracle(q, c.secondGroup);
        const SampleSizeAnswer answer = ComputeSampleSize(q);
        const std::string name(PowerTestName(q.test));
        ASSERT_TRUE(answer.n1_first && answer.n1_stable) << name << ": " << answer.error;
        EXPECT_EQ(*answer.n1_first, expected.first) << name;
        EXPECT_EQ(*answer.n2_first, c.secondGroup(expected.first)) << name;
        EXPECT_EQ(*answer.n1_stable, expected.stable) << name;
        EXPECT_EQ(*answer.n2_stable, c.secondGroup(expected.stable)) << name;
        EXPECT_GE(answer.power_first.value, q.target_power);
        EXPECT_GE(answer.power_stable.value, q.target_power);
        EXPECT_FALSE(answer.stabilityCut);
        EXPECT_EQ(answer.error, "");
    }
}

// With p1 = p2 the power is the chance of a false rejection, which stays near alpha and far from
// 0.8, so the search runs to its limit.
TEST(SampleSizeTest, EqualProbabilitiesNeverReachTheTarget) {
    const SampleSizeAnswer answer =
        ComputeSampleSize({PowerTest::ChiSquare, 0.05L, 0.3L, 0.3L, 1, 0.8L});
    EXPECT_FALSE(answer.n1_first);
    EXPECT_FALSE(answer.n1_stable);
    EXPECT_EQ(answer.power_first, MeasureValue::NotAvailable());
    EXPECT_EQ(answer.error, "the power is not reached below N = 20000");
}

// A study whose twice n1 would pass the largest one checks up to that.
TEST(SampleSizeTest, TheCheckStopsAtTheLargestStudy) {
    const SampleSizeAnswer answer =
        ComputeSampleSize({PowerTest::ChiSquare, 0.05L, 0.5L, 0.6L, 60, 0.8L});
    ASSERT_TRUE(answer.n1_stable) << answer.error;
    EXPECT_TRUE(answer.stabilityCut);
    EXPECT_LE(*answer.n1_stable + *answer.n2_stable, LargestPowerStudy);
    // Doubling the study passes the limit, which is why the check could not cover the full range.
    EXPECT_GT(2 * (*answer.n1_stable + *answer.n2_stable), LargestPowerStudy);
}

// The stop is requested before the call, so the answer holds no sizes and says why.
TEST(SampleSizeTest, AStoppedSearchIsCancelled) {
    std::stop_source source;
    source.request_stop();
    const SampleSizeAnswer answer =
        ComputeSampleSize({PowerTest::Fisher, 0.05L, 0.3L, 0.5L, 1, 0.8L}, source.get_token());
    EXPECT_FALSE(answer.n1_first);
    EXPECT_EQ(answer.power_stable, MeasureValue::NotAvailable());
    EXPECT_EQ(answer.error, "cancelled");
}

} // namespace
