/*
 * Compares ComputePower with references reached by other routes: rational sums over tables,
 * 256-bit binomials weighted by the program's Fisher test, formulas evaluated with MPFR, and
 * printed values. The power is the total probability of the tables a test rejects, so a wrong
 * region and a wrong sum both show up as a wrong power. For that reason the Boschloo reference
 * first makes sure that no p-value lies so near alpha that rounding could move its table across.
 * The remaining tests cover probabilities of 0 and 1, the size limit of the exact sum, the level
 * of the unconditional tests and the names.
 */
#include "analysis/power/ExactPower.h"

#include "analysis/fisher/Prob.h"
#include "tests/analysis/ExactFisher.h"
#include "tests/analysis/MpfrReal.h"
#include "tests/analysis/PowerOracle.h"
#include "tests/analysis/UnconditionalOracle.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The tests compared with ReferencePower. Boschloo and Barnard are left out here and have their
// own checks further down.
const PowerTest ConditionalTests[] = {PowerTest::Fisher,     PowerTest::FisherGreater,
                                      PowerTest::FisherLess, PowerTest::MidP,
                                      PowerTest::ChiSquare,  PowerTest::Yates};

// A question to ComputePower without the test, so that one case can be run under several tests.
struct PowerCase {
    long double alpha, p1, p2;
    std::int64_t n1, n2;
};

// Small studies of every shape: equal and unequal groups, a difference in
// either direction, probabilities near and at 0 and 1, and a wide level.
const PowerCase OracleCases[] = {
    {0.05L, 0.3L, 0.5L, 12, 12},  {0.05L, 0.5L, 0.2L, 15, 9},     {0.1L, 0.05L, 0.4L, 20, 25},
    {0.01L, 0.9L, 0.35L, 30, 18}, {0.2L, 0.5L, 0.5L, 10, 14},     {0.05L, 0.0L, 0.6L, 8, 11},
    {0.05L, 1.0L, 0.3L, 16, 7},   {0.05L, 1e-6L, 0.999L, 25, 20}, {0.3L, 0.45L, 0.55L, 1, 3},
};

// Nine cases under six tests make 54 comparisons.
TEST(ExactPowerTest, MatchesTheEnumerationOfEveryTable) {
    for (const PowerCase& c : OracleCases)
        for (const PowerTest test : ConditionalTests) {
            const ReferencePowerResult reference =
                ReferencePower(test, c.alpha, c.p1, c.p2, c.n1, c.n2);
            const std::string name = std::string(PowerTestName(test)) + " n1 " +
                                     std::to_string(c.n1) + " n2 " + std::to_string(c.n2) + " p1 " +
                                     std::to_string(static_cast<double>(c.p1));
            // Checked before the powers are compared: a table whose p-value all but equals alpha
            // could be rejected on one side and kept on the other through rounding alone, and one
            // such table changes the power by its whole probability.
            ASSERT_GT(reference.nearestToLevel, 1e-12) << name;
            const PowerAnswer answer = ComputePower({test, c.alpha, c.p1, c.p2, c.n1, c.n2});
            ASSERT_TRUE(answer.power_exact.IsFinite()) << name << ": " << answer.error;
            // Relative, or within what the binomials' windows leave out.
            const mpq_class error = abs(ExactRational(answer.power_exact.value) - reference.power);
            // The absolute part, 2^-66 or about 1.4e-20, outweighs the relative one once the power
            // is below about 1.4e-8.
            EXPECT_TRUE(error <= reference.power * 1e-12 + ExactRational(0x1p-66L))
                << name << ": " << RelativeError(answer.power_exact.value, reference.power);
        }
}

// Larger groups, where the distribution of each column total follows from
// the last one's over hundreds of steps: the region is that of the program's
// own two-sided test of each table, and the binomials are summed at 256 bits.
TEST(ExactPowerTest, RegionIsThatOfFishersTestOfEachTable) {
    // Gives 161 * 141 = 22,701 tables, each put through FisherExact below.
    const std::int64_t n1 = 160, n2 = 140;
    const long double p1 = 0.35L, p2 = 0.5L, alpha = 0.05L;
    // The probabilities of 0 to n successes. Each term starts from the binomial coefficient c and
    // takes i factors p and n - i factors 1 - p. c goes from C(n, i) to C(n, i + 1) by (n - i) /
    // (i + 1): for n = 160 it runs 1, 160, 12,720. Multiplying before dividing keeps it a whole
    // number, and the step at i = n makes it 0 only after the last term is stored.
    const auto binomial = [](std::int64_t n, long double p) {
        std::vector<Real> probability;
        Real c(1.0L);
        for (std::int64_t i = 0; i <= n; ++i) {
            Real term = c;
            for (std::int64_t k = 0; k < i; ++k)
                term = term * Real(p);
            for (std::int64_t k = i; k < n; ++k)
                term = term * (Real(1.0L) - Real(p));
            probability.push_back(term);
            c = c * Real(n - i) / Real(i + 1);
        }
        return probability;
    };
    const std::vector<Real> first = binomial(n1, p1), second = binomial(n2, p2);
    Real power;
    // The groups are independent, so the table with i and j successes has probability first[i] *
    // second[j]. A p-value equal to alpha counts as a rejection.
    for (std::int64_t i = 0; i <= n1; ++i)
        for (std::int64_t j = 0; j <= n2; ++j)
            if (FisherExact(static_cast<std::int32_t>(i), static_cast<std::int32_t>(n1 - i),
                            static_cast<std::int32_t>(j), static_cast<std::int32_t>(n2 - j),
                            false) <= alpha)
                power = power + first[i] * second[j];
    const PowerAnswer answer = ComputePower({PowerTest::Fisher, alpha, p1, p2, n1, n2});
    // The quotient is compared with 1, which makes the bound a relative one.
    EXPECT_NEAR(answer.power_exact.value / power.Nearest(), 1, 1e-12L);
}

// Two-sided Fisher against the pooled normal approximation, to the printed
// digits.
TEST(ExactPowerTest, PublishedPowersOfFishersTest) {
    // Two groups of n each; exact is held against power_exact and pooled against
    // power_normal_pooled.
    struct Published {
        long double p1, p2;
        std::int64_t n;
        double exact, pooled;
    };
    for (const Published& c :
         {Published{0.3L, 0.5L, 50, 0.46346, 0.53308}, Published{0.3L, 0.5L, 100, 0.79238, 0.82811},
          Published{0.1L, 0.6L, 20, 0.90847, 0.94420}}) {
        const PowerAnswer answer = ComputePower({PowerTest::Fisher, 0.05L, c.p1, c.p2, c.n, c.n});
        // Five decimals are printed, so 0.46346 admits 0.463455 to 0.463465.
        EXPECT_NEAR(static_cast<double>(answer.power_exact.value), c.exact, 0.5e-5) << c.n;
        EXPECT_NEAR(static_cast<double>(answer.power_normal_pooled.value), c.pooled, 0.5e-5) << c.n;
    }
}

// The normal approximations against their formulas at 256 bits, with the
// quantile of each side.
TEST(ExactPowerTest, NormalApproximationsFollowTheirFormulas) {
    // The standard normal distribution function as erfc(-x / sqrt(2)) / 2, which gives 1/2 at x =
    // 0 and avoids the cancellation of a subtraction from 1 in the lower tail.
    const auto phi = [](const Real& x) {
        return Erfc(Real(0.0L) - x / Sqrt(Real(2.0L))) / Real(2.0L);
    };
    for (const PowerTest test : {PowerTest::Fisher, PowerTest::FisherLess})
        for (const PowerCase& c :
             {PowerCase{0.05L, 0.3L, 0.45L, 40, 60}, PowerCase{0.01L, 0.8L, 0.1L, 7, 3}}) {
            const PowerAnswer answer = ComputePower({test, c.alpha, c.p1, c.p2, c.n1, c.n2});
            const bool oneSided = test == PowerTest::FisherLess;
            // z with P(Z > z) = upper, by bisection.
            const Real upper = oneSided ? Real(c.alpha) : Real(c.alpha) / Real(2.0L);
            Real lo(0.0L), hi(40.0L);
            // The tail shrinks as z grows, so a tail at mid below upper means mid is too large and
            // hi comes down to it; otherwise lo goes up. 300 halvings of a width of 40 take it
            // below 2^-294, or as far as the precision of Real allows.
            for (int k = 0; k < 300; ++k) {
                const Real mid = (lo + hi) / Real(2.0L);
                (Erfc(mid / Sqrt(Real(2.0L))) / Real(2.0L) < upper ? hi : lo) = mid;
            }
            const Real z = lo;
            const Real p1(c.p1), p2(c.p2), n1(c.n1), n2(c.n2), one(1.0L);
            // Weighted by group size: 40 at 0.3 and 60 at 0.45 pool to (12 + 27) / 100 = 0.39.
            const Real pooled = (n1 * p1 + n2 * p2) / (n1 + n2);
            // Taken without its sign, so in these formulas FisherLess differs from Fisher by its
            // quantile alone, whichever of p1 and p2 is larger.
            const Real difference = Apply<mpfr_abs>(p1 - p2);
            // The threshold z times the standard error uses the pooled proportion, as under p1 =
            // p2, while the divisor uses the separate variances that hold under the stated p1 and
            // p2.
            const Real pooledPower =
                phi((difference - z * Sqrt(pooled * (one - pooled) * (one / n1 + one / n2))) /
                    Sqrt(p1 * (one - p1) / n1 + p2 * (one - p2) / n2));
            // 2 asin(sqrt(p)) of an observed proportion has a variance of about 1 / n whatever p
            // is, so the distance needs no variance estimate, just the factor sqrt(n1 n2 / (n1 +
            // n2)), which is sqrt(24) for 40 and 60.
            const Real h = Apply<mpfr_abs>(Real(2.0L) * Apply<mpfr_asin>(Sqrt(p1)) -
                                           Real(2.0L) * Apply<mpfr_asin>(Sqrt(p2)));
            const Real arcsinePower = phi(h * Sqrt(n1 * n2 / (n1 + n2)) - z);
            EXPECT_NEAR(answer.power_normal_pooled.value, pooledPower.Nearest(), 1e-17L);
            EXPECT_NEAR(answer.power_normal_arcsine.value, arcsinePower.Nearest(), 1e-17L);
        }
}

// p1 and p2 each 0 or 1: the pooled form's denominator is 0, and its sign
// decides.
TEST(ExactPowerTest, PooledApproximationWithoutVariance) {
    struct Edge {
        long double p1, p2;
        std::int64_t n;
        MeasureValue pooled;
    };
    // For 0 against 1 the pooled proportion is 1/2. With n = 10 the numerator is 1 - 1.96
    // sqrt(0.25 * 0.2), about 0.56, hence power 1; with n = 1 it is 1 - 1.96 sqrt(0.25 * 2), about
    // -0.39, hence power 0. Equal probabilities give 0 / 0, hence NA.
    for (const Edge& e :
         {Edge{0, 0, 10, MeasureValue::NotAvailable()},
          Edge{1, 1, 10, MeasureValue::NotAvailable()}, Edge{0, 1, 10, MeasureValue::Of(1)},
          Edge{1, 0, 1, MeasureValue::Of(0)}}) {
        const PowerAnswer answer = ComputePower({PowerTest::Fisher, 0.05L, e.p1, e.p2, e.n, e.n});
        EXPECT_EQ(answer.power_normal_pooled, e.pooled) << e.p1 << " " << e.p2 << " " << e.n;
        EXPECT_TRUE(answer.power_normal_arcsine.IsFinite());
        // The only table is (n p1, n p2).
        EXPECT_TRUE(answer.power_exact.IsFinite());
    }
}

// The limit is on both groups together: 15000 + 5001 is one too many and 15000 + 5000 is still
// accepted. Past it the answer carries an error text and an NA exact power, but the
// approximations, which sum over no tables, are still filled in.
TEST(ExactPowerTest, BeyondTheLargestStudyOnlyTheApproximations) {
    const PowerAnswer answer = ComputePower({PowerTest::Fisher, 0.05L, 0.3L, 0.31L, 15000, 5001});
    EXPECT_EQ(answer.power_exact, MeasureValue::NotAvailable());
    EXPECT_EQ(answer.error, "too large for the exact power");
    EXPECT_TRUE(answer.power_normal_pooled.IsFinite());
    EXPECT_TRUE(answer.power_normal_arcsine.IsFinite());
    EXPECT_TRUE(
        ComputePower({PowerTest::Fisher, 0.05L, 0.3L, 0.31L, 15000, 5000}).power_exact.IsFinite());
}

// Under p1 = p2 a test that keeps its level rejects with probability at most
// alpha; Boschloo's region contains Fisher's.
TEST(ExactPowerTest, UnconditionalTestsKeepTheirLevel) {
    for (const PowerTest test : {PowerTest::Boschloo, PowerTest::Barnard}) {
        const PowerAnswer size = ComputePower({test, 0.05L, 0.4L, 0.4L, 25, 30});
        // An unconditional test may give no exact power. The message is then required to say so,
        // and the level is not checked for that test.
        if (!size.power_exact.IsFinite()) {
            EXPECT_EQ(size.error, "the rejections of the unconditional test are not available");
            continue;
        }
        EXPECT_LE(size.power_exact.value, 0.05L + 1e-15L);
        // A region that contains another has at least its probability under any p1 and p2; the
        // 1e-15 allows for rounding in the two sums.
        if (test == PowerTest::Boschloo) {
            EXPECT_GE(
                ComputePower({test, 0.05L, 0.2L, 0.6L, 25, 30}).power_exact.value,
                ComputePower({PowerTest::Fisher, 0.05L, 0.2L, 0.6L, 25, 30}).power_exact.value -
                    1e-15L);
        }
    }
}

// Boschloo's power is over the tables whose p-value, the supremum of the
// oracle's exact polynomial of each table's region, is at most alpha.
TEST(ExactPowerTest, BoschlooRejectsTheTablesOfTheOraclesPValues) {
    for (const PowerCase& c :
         {PowerCase{0.05L, 0.2L, 0.7L, 9, 7}, PowerCase{0.1L, 0.6L, 0.35L, 6, 11}}) {
        const Real alpha(c.alpha);
        // Indexed as rejects[i][j]. The inner loop appends in the order of j, so the position in a
        // row is the count in the second group.
        std::vector<std::vector<bool>> rejects(static_cast<std::size_t>(c.n1 + 1));
        for (std::int64_t i = 0; i <= c.n1; ++i)
            for (std::int64_t j = 0; j <= c.n2; ++j) {
                const Real p = PolynomialMaximum(
                    ExactRegionShares(UnconditionalRegion::BoschlooTwoSided, c.n1, c.n2, i, j));
                const Real distance = Apply<mpfr_abs>(p - alpha) / alpha;
                // With each p-value more than 1e-9 relative from alpha, smaller errors in its
                // calculation cannot change which tables are rejected, and the two regions can be
                // compared through their powers.
                ASSERT_GT(distance.Nearest(), 1e-9L) << i << " " << j;
                rejects[static_cast<std::size_t>(i)].push_back(p <= alpha);
            }
        const mpq_class reference =
            PowerOverTables(c.p1, c.p2, c.n1, c.n2, [&](std::int64_t i, std::int64_t j) {
                return rejects[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            });
        const PowerAnswer answer =
            ComputePower({PowerTest::Boschloo, c.alpha, c.p1, c.p2, c.n1, c.n2});
        ASSERT_TRUE(answer.power_exact.IsFinite()) << answer.error;
        // Keeps the comparison meaningful: with an almost empty region the tolerance would say
        // little about which tables are in it.
        ASSERT_GT(reference, 0.01);
        const mpq_class error = abs(ExactRational(answer.power_exact.value) - reference);
        EXPECT_TRUE(error <= reference * 1e-12 + ExactRational(0x1p-66L))
            << c.n1 << " " << c.n2 << ": " << RelativeError(answer.power_exact.value, reference);
    }
}

// Each test's name must lead back to the same test. The lookup is case-sensitive, so "Fisher"
// finds nothing.
TEST(ExactPowerTest, NamesRoundTrip) {
    for (const PowerTest test :
         {PowerTest::Fisher, PowerTest::FisherGreater, PowerTest::FisherLess, PowerTest::MidP,
          PowerTest::ChiSquare, PowerTest::Yates, PowerTest::Boschloo, PowerTest::Barnard})
        EXPECT_EQ(PowerTestNamed(PowerTestName(test)), test);
    EXPECT_EQ(PowerTestName(PowerTest::MidP), "midp");
    EXPECT_EQ(PowerTestName(PowerTest::FisherGreater), "fisher-greater");
    EXPECT_FALSE(PowerTestNamed("Fisher"));
}

} // namespace
