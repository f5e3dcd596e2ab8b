#include "analysis/conditional/TiltedWeightCache.h"
#include "analysis/conditional/WindowWalk.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The sums that the solver uses, relative to the total: scale-free.
struct Shares {
    long double below, at, above, excess, squares, cubesBelow, cubesAbove;
    explicit Shares(const SplitMoments& s)
        : below(s.below / s.Total()), at(s.at / s.Total()), above(s.above / s.Total()),
          excess(s.Excess()), squares(s.Squares() / s.Total()),
          cubesBelow(s.cubesBelow / s.Total()), cubesAbove(s.cubesAbove / s.Total()) {}
};

void ExpectClose(long double value, long double expected, const char* what) {
    EXPECT_LE(std::fabs(value - expected), 1e-16L * std::fabs(expected))
        << what << ": " << static_cast<double>(value) << " instead of "
        << static_cast<double>(expected);
}

struct KeptCase {
    std::int32_t a, b, c, d;
    std::vector<long double> t; // log odds ratios where the kept weights answer
};

// Away from t_a the kept weights give the walk's sums, in the bulk and far in
// the tails of the distribution alike.
TEST(TiltedWeightCacheTest, GiveTheWindowsSums) {
    for (const KeptCase& k :
         {KeptCase{3, 1, 1, 3, {-3, 0, 0.5L, 6.4L}}, KeptCase{40, 15, 15, 3, {-2.43L, 0, 0.84L}},
          KeptCase{0, 9, 7, 3, {0, 4.1L}}, KeptCase{412, 95, 233, 601, {2.0L, 2.4L, 2.8L}},
          KeptCase{15000, 15000, 15000, 15000, {-0.04L, 0, 0.04L}}}) {
        const TableMargins m(k.a, k.b, k.c, k.d);
        TiltedWeightCache kept(m, k.a);
        for (const long double t : k.t) {
            SCOPED_TRACE(testing::Message() << k.a << ", " << k.b << ", " << k.c << ", " << k.d
                                            << " at t = " << static_cast<double>(t));
            SplitMoments sums;
            ASSERT_TRUE(kept.SumsAt(t, sums));
            const Shares walked(SumWindow(m, t, k.a)), got(sums);
            ExpectClose(got.below, walked.below, "below");
            ExpectClose(got.at, walked.at, "at");
            ExpectClose(got.above, walked.above, "above");
            ExpectClose(got.excess, walked.excess, "excess");
            ExpectClose(got.squares, walked.squares, "squares");
            ExpectClose(got.cubesBelow, walked.cubesBelow, "cubes below");
            ExpectClose(got.cubesAbove, walked.cubesAbove, "cubes above");
        }
    }
}

// Each evaluation starts looking for the end of its sums where the last one
// ended; wherever that was, the sums at t are the same to the bit.
TEST(TiltedWeightCacheTest, SumsDoNotDependOnTheEvaluationsBefore) {
    for (const KeptCase& k : {KeptCase{3, 1, 1, 3, {6.4L, -3, 0.5L, 0, 6.4L}},
                              KeptCase{412, 95, 233, 601, {2.8L, 2.0L, 2.4L, 2.8L, 2.0L}},
                              KeptCase{15000, 15000, 15000, 15000, {0.04L, -0.04L, 0, 0.04L}}}) {
        const TableMargins m(k.a, k.b, k.c, k.d);
        TiltedWeightCache visited(m, k.a);
        for (const long double t : k.t) {
            SCOPED_TRACE(testing::Message() << k.a << ", " << k.b << ", " << k.c << ", " << k.d
                                            << " at t = " << static_cast<double>(t));
            SplitMoments after, fresh;
            ASSERT_TRUE(visited.SumsAt(t, after));
            ASSERT_TRUE(TiltedWeightCache(m, k.a).SumsAt(t, fresh));
            EXPECT_EQ(after.below, fresh.below);
            EXPECT_EQ(after.above, fresh.above);
            EXPECT_EQ(after.excessBelow, fresh.excessBelow);
            EXPECT_EQ(after.excessAbove, fresh.excessAbove);
            EXPECT_EQ(after.farthest, fresh.farthest);
        }
    }
}

// Where the window at t reaches past the kept weights, or the table's spread
// is too wide to keep them, the walk must answer.
TEST(TiltedWeightCacheTest, LeaveFarTiltsAndWideTablesToTheWalk) {
    const TableMargins strong(20000, 10000, 10000, 20000);
    SplitMoments sums;
    EXPECT_FALSE(TiltedWeightCache(strong, 20000).SumsAt(0, sums));
    const TableMargins wide(999999999, 999999998, 999999997, 999999996);
    EXPECT_FALSE(TiltedWeightCache(wide, 999999999).SumsAt(0, sums));
}

} // namespace
