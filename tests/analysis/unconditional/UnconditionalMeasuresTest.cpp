/*
 * Checks the p-values and statistics of unconditional 2x2 tests against an exact oracle.
 * ComputeUnconditionalMeasures supplies a whole set of measures and UnconditionalPValue the value
 * of a single region; both are compared with the maximum of a polynomial built from the exact
 * region shares. The statistics are held to worked numbers, and Boschloo's one-sided tests to
 * Fisher's. Input without a test must give NA measures, and a stopped token a cancelled result.
 * The last test compares the table of UnconditionalRejections with UnconditionalPValue, so it
 * relies on the earlier checks of that function.
 */
#include "analysis/unconditional/UnconditionalMeasures.h"

#include "analysis/unconditional/BarnardStatistic.h"
#include "analysis/unconditional/UnconditionalMeasureFields.h"
#include "analysis/unconditional/UnconditionalPValueMembers.h"
#include "analysis/unconditional/UnconditionalRegions.h"
#include "tests/analysis/UnconditionalOracle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The groups are the rows: a of a + b in the first, c of c + d in the second. The oracle takes the
// two sizes and then a and c.
struct Table {
    std::int32_t a, b, c, d;
};

std::string Name(const Table& t) {
    return std::to_string(t.a) + " " + std::to_string(t.b) + " " + std::to_string(t.c) + " " +
           std::to_string(t.d);
}

// Searches the field list by member pointer, for failure messages. A member that is not listed
// gives an empty name.
std::string FieldName(MeasureValue UnconditionalMeasures::*member) {
    for (const UnconditionalMeasureField& field : UnconditionalMeasureFields)
        if (field.member == member)
            return std::string(field.name);
    return {};
}

// Never below the exact supremum, and within 1e-12 of it.
void ExpectProvenSupremum(long double value, const Real& exact, const std::string& what) {
    const Real ours(value);
    // The slack of 1e-40 is far finer than the step of a long double, so a value even one step
    // below the supremum fails.
    EXPECT_TRUE(exact * (Real(1.0L) - Real(1e-40L)) <= ours)
        << what << ": " << value << " below " << exact.Nearest();
    EXPECT_TRUE(ours <= exact * (Real(1.0L) + Real(1e-12L)))
        << what << ": " << value << " against " << exact.Nearest();
}

} // namespace

// Ties of every statistic (equal rows, symmetric tables), empty cells, tables
// in a corner of the range, unequal groups, and one table beyond N = 60.
TEST(UnconditionalMeasures, EveryTestIsTheExactSupremum) {
    const Table tables[] = {{7, 8, 12, 3},    {1, 0, 0, 1},    {0, 1, 1, 0},   {2, 2, 2, 2},
                            {10, 10, 10, 10}, {2, 13, 9, 6},   {0, 30, 1, 29}, {12, 0, 0, 12},
                            {1, 2, 30, 2},    {20, 10, 5, 25}, {0, 3, 0, 40},  {9, 1, 1, 9}};
    for (const Table& t : tables) {
        const UnconditionalResult result = ComputeUnconditionalMeasures(t.a, t.b, t.c, t.d);
        ASSERT_EQ(result.error, "") << Name(t);
        // The same r picks the measure and its region, so UnconditionalPValueMembers and
        // AllUnconditionalRegions must stay in the same order.
        for (std::size_t r = 0; r < UnconditionalPValueMembers.size(); ++r) {
            const MeasureValue value = result.measures.*UnconditionalPValueMembers[r];
            ASSERT_TRUE(value.IsFinite()) << Name(t);
            const Real exact = PolynomialMaximum(
                ExactRegionShares(AllUnconditionalRegions[r], t.a + t.b, t.c + t.d, t.a, t.c));
            ExpectProvenSupremum(value.value, exact,
                                 Name(t) + " " + FieldName(UnconditionalPValueMembers[r]));
        }
    }
    // Both groups have 75 members, so N = 150. Three regions go through UnconditionalPValue
    // directly instead of computing the whole set of measures.
    const Table wide{30, 45, 50, 25};
    for (const UnconditionalRegion region :
         {UnconditionalRegion::BoschlooTwoSided, UnconditionalRegion::BarnardLess,
          UnconditionalRegion::UnpooledTwoSided}) {
        const auto value = UnconditionalPValue(region, wide.a, wide.b, wide.c, wide.d);
        ASSERT_TRUE(value);
        ExpectProvenSupremum(*value,
                             PolynomialMaximum(ExactRegionShares(region, 75, 75, wide.a, wide.c)),
                             Name(wide));
    }
}

// 7, 8 / 12, 3: the table (3, 8) has the observed Z^2 = 750/209 and counts
// in Barnard's region, which gives 0.0341092 (0.03407 without it); Boschloo's
// one-sided test is below Fisher's 0.06407.
TEST(UnconditionalMeasures, PublishedChecks) {
    // Both pairs differ by 5/15, and their pooled shares 19/30 and 11/30 are complements. So Z^2 =
    // (1/9) / (209/900 * 2/15) = 750/209 for both, and the comparison must find them exactly
    // equal.
    const ExactZ observed = PooledZ(15, 15, 7, 12), tie = PooledZ(15, 15, 3, 8);
    EXPECT_EQ(CompareMagnitude(observed, tie), 0);
    EXPECT_TRUE(AtMost(tie, observed) && AtMost(observed, tie));
    const UnconditionalMeasures m = ComputeUnconditionalMeasures(7, 8, 12, 3).measures;
    EXPECT_NEAR(static_cast<double>(m.barnard_less.value), 0.0341092, 5e-8);
    EXPECT_NEAR(static_cast<double>(m.barnard_z.value), -std::sqrt(750.0 / 209.0), 1e-15);
    EXPECT_LE(m.boschloo_less.value, 0.06407L);
    EXPECT_NEAR(static_cast<double>(m.boschloo_statistic_two_sided.value), 0.128136, 5e-7);
    // Each group's variance is its two counts multiplied, over 15^3 = 3375, which sums to 92/3375.
    // The two minus signs cancel, leaving -1/3 over the root of that, about -2.019.
    EXPECT_NEAR(static_cast<double>(m.barnard_unpooled_z.value),
                -(7 / 15.0 - 12 / 15.0) / -std::sqrt((7 * 8 + 12 * 3) / 3375.0), 1e-14);
}

// Boschloo's region at s holds tables whose Fisher probability is at most
// the observed one's (with the margin), so its share at each s is too.
TEST(UnconditionalMeasures, BoschlooNeverAboveFisher) {
    // The fixed seed makes a failing table come up again on the next run.
    std::mt19937_64 random(20240917);
    for (int k = 0; k < 10000; ++k) {
        // Counts from 0 to 6 keep the tables small and make empty cells and ties frequent.
        const auto count = [&] { return static_cast<std::int32_t>(random() % 7); };
        const Table t{count(), count(), count(), count()};
        // With an empty group there is no p-value to compare. The four counts are already drawn
        // here, so skipping does not shift the later tables.
        if (t.a + t.b == 0 || t.c + t.d == 0)
            continue;
        for (const bool lower : {true, false}) {
            const auto p = UnconditionalPValue(lower ? UnconditionalRegion::BoschlooLess
                                                     : UnconditionalRegion::BoschlooGreater,
                                               t.a, t.b, t.c, t.d);
            ASSERT_TRUE(p);
            const Real fisher = ToReal(ExactFisherTail(t.a, t.b, t.c, t.d, lower));
            ASSERT_TRUE(Real(*p) <= fisher * Real(1 + 1e-10L)) << Name(t) << " " << lower;
        }
    }
}

TEST(UnconditionalMeasures, TablesWithoutATest) {
    struct Case {
        Table table;
        const char* error;
    };
    // A negative count and a too large table are errors. An empty group is not: the error stays
    // empty, yet the measures are NA just the same.
    const Case cases[] = {{{-1, 2, 3, 4}, "a count is negative"},
                          {{10000, 1, 9999, 1}, "too large for the unconditional test"},
                          {{0, 0, 3, 4}, ""},
                          {{3, 4, 0, 0}, ""}};
    for (const Case& c : cases) {
        const Table& t = c.table;
        const UnconditionalResult result = ComputeUnconditionalMeasures(t.a, t.b, t.c, t.d);
        EXPECT_EQ(result.error, c.error) << Name(t);
        for (const UnconditionalMeasureField& field : UnconditionalMeasureFields)
            EXPECT_EQ((result.measures.*field.member).kind, MeasureValue::Kind::NA) << field.name;
    }
    // The stop is requested before the call, so the outcome does not depend on timing.
    std::stop_source stopped;
    stopped.request_stop();
    const UnconditionalResult result =
        ComputeUnconditionalMeasures(7, 8, 12, 3, stopped.get_token());
    EXPECT_EQ(result.error, "cancelled");
    EXPECT_FALSE(result.measures.boschloo_two_sided.IsFinite());
    // This function returns no error text, so an empty vector stands for cancellation. A finished
    // run for 5 and 5 would hold 6 * 6 = 36 entries.
    EXPECT_TRUE(
        UnconditionalRejections(UnconditionalTest::Boschloo, 5, 5, 0.05L, stopped.get_token())
            .empty());
}

TEST(UnconditionalMeasures, InfiniteUnpooledZ) {
    // p1 = 1, p2 = 0: no variance either way.
    const UnconditionalMeasures m = ComputeUnconditionalMeasures(4, 0, 0, 5).measures;
    // The flag of Infinite tells whether the value is negative: 4/4 against 0/5 gives plus
    // infinity, the swapped table minus infinity.
    EXPECT_EQ(m.barnard_unpooled_z, MeasureValue::Infinite(false));
    EXPECT_EQ(ComputeUnconditionalMeasures(0, 4, 5, 0).measures.barnard_unpooled_z,
              MeasureValue::Infinite(true));
    EXPECT_EQ(ComputeUnconditionalMeasures(2, 2, 3, 3).measures.barnard_z, MeasureValue::Of(0));
}

// The tables rejected at alpha are those whose own p-value is at most alpha:
// every table of small groups; with 50 and 60, where the outer tables of
// some column totals lie beyond the windows the rejections are decided on,
// the tables at both ends of each column total and on both sides of each
// change between rejected and not.
TEST(UnconditionalRejections, AgreeWithEachTablesPValue) {
    struct Case {
        UnconditionalTest test;
        UnconditionalRegion region;
        std::int32_t n1, n2;
        std::vector<long double> alphas;
    };
    // With N = 14 the probability of any one table peaks at 2^-14, about 6.1e-5, or higher, so
    // nothing can be rejected at 1e-6L.
    const std::vector<long double> levels{0.05L, 0.2L, 1e-6L, 1.0L};
    const Case cases[] = {
        {UnconditionalTest::Boschloo, UnconditionalRegion::BoschlooTwoSided, 6, 8, levels},
        {UnconditionalTest::BarnardPooled, UnconditionalRegion::BarnardTwoSided, 6, 8, levels},
        {UnconditionalTest::Boschloo, UnconditionalRegion::BoschlooTwoSided, 7, 7, levels},
        {UnconditionalTest::BarnardPooled, UnconditionalRegion::BarnardTwoSided, 7, 7, levels},
        {UnconditionalTest::Boschloo, UnconditionalRegion::BoschlooTwoSided, 50, 60, {0.01L}},
        {UnconditionalTest::BarnardPooled, UnconditionalRegion::BarnardTwoSided, 50, 60, {0.01L}},
    };
    for (const Case& c : cases)
        for (const long double alpha : c.alphas) {
            const std::vector<bool> rejected = UnconditionalRejections(c.test, c.n1, c.n2, alpha);
            ASSERT_EQ(rejected.size(), static_cast<std::size_t>((c.n1 + 1) * (c.n2 + 1)));
            // The result is stored row by row, i from the first group and j from the second. With
            // n2 = 8, the table (2, 3) is at 2 * 9 + 3 = 21.
            const auto at = [&](std::int32_t i, std::int32_t j) {
                return rejected[static_cast<std::size_t>(i * (c.n2 + 1) + j)];
            };
            const bool every = c.n1 + c.n2 < 20;
            for (std::int32_t s = 0; s <= c.n1 + c.n2; ++s) {
                // For a column total s, i may not exceed n1 and s - i may not exceed n2. With 50
                // and 60, s = 80 leaves i from 20 to 50.
                const std::int32_t lo = std::max(0, s - c.n2), hi = std::min(c.n1, s);
                for (std::int32_t i = lo; i <= hi; ++i) {
                    // The tests for both ends must come first: they stop the evaluation before
                    // at() is asked for a neighbour outside the table.
                    const bool edge = i == lo || i == hi || at(i - 1, s - i + 1) != at(i, s - i) ||
                                      at(i + 1, s - i - 1) != at(i, s - i);
                    if (!every && !edge)
                        continue;
                    const auto p = UnconditionalPValue(c.region, i, c.n1 - i, s - i, c.n2 - s + i);
                    ASSERT_TRUE(p);
                    EXPECT_EQ(at(i, s - i), *p <= alpha)
                        << c.n1 << " " << c.n2 << " (" << i << ", " << s - i << ") p " << *p
                        << " alpha " << alpha;
                }
            }
        }
}
