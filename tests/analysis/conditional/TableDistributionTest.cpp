#include "analysis/conditional/TableDistribution.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct NearCase {
    std::int32_t a, b, c, d;
    long double t; // where the last evaluation was
};

// Sums asked for close to the last evaluation follow from it, as far out as
// the rule lets them: at every distance they agree with sums formed afresh,
// the tails and first moments to 2^-55 of each side's value, as closely as two
// evaluations agree with each other.
TEST(TableDistributionTest, SumsCloseToTheLastFollowFromIt) {
    for (const NearCase& n :
         {NearCase{999, 999, 999, 999, -0.126L}, NearCase{40, 15, 15, 3, 0.84L},
          NearCase{20000, 10000, 10000, 20000, 1.36L}, NearCase{3, 1, 1, 3, 6.4L}}) {
        const TableMargins m(n.a, n.b, n.c, n.d);
        for (const auto use : {SumsUse::Tails, SumsUse::Moments})
            for (long double dt = 1e-14L; dt < 1e-2L; dt *= 3)
                for (const long double signedDt : {dt, -dt}) {
                    SCOPED_TRACE(testing::Message()
                                 << n.a << ", " << n.b << ", " << n.c << ", " << n.d
                                 << " from t = " << static_cast<double>(n.t)
                                 << " by dt = " << static_cast<double>(signedDt));
                    TableDistribution followed(m, n.a), fresh(m, n.a);
                    followed.MomentsAt(n.t, use);
                    const SplitMoments got = followed.MomentsAt(n.t + signedDt, use);
                    const SplitMoments expected = fresh.MomentsAt(n.t + signedDt, use);
                    const auto close = [](long double value, long double exact) {
                        return std::fabs(value - exact) <= 0x1p-55L * std::fabs(exact);
                    };
                    EXPECT_TRUE(close(got.below / got.at, expected.below / expected.at));
                    EXPECT_TRUE(close(got.above / got.at, expected.above / expected.at));
                    if (use == SumsUse::Moments) {
                        EXPECT_TRUE(
                            close(got.excessBelow / got.at, expected.excessBelow / expected.at));
                        EXPECT_TRUE(
                            close(got.excessAbove / got.at, expected.excessAbove / expected.at));
                    }
                }
    }
}

} // namespace
