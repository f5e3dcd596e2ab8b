#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/WindowWalk.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct WideCase {
    const char* name;
    std::int32_t a, b, c, d;
    long double t;
};

class QuadratureSumsTest : public testing::TestWithParam<WideCase> {};

// Every sum of the quadrature against the walk over each weight, on the
// same scale (w(mode) = ModeWeight). Both round to about 1e-16 of the sums
// here; far from the mode the log weights of the quadrature, of a size of
// thousands, carry their rounding into the weights.
TEST_P(QuadratureSumsTest, AgreeWithTheWalk) {
    const WideCase& c = GetParam();
    const TableMargins m(c.a, c.b, c.c, c.d);
    const auto wide = WideSplitMoments(m, c.t, c.a);
    ASSERT_TRUE(wide);
    const SplitMoments walked = SumWindow(m, c.t, c.a);
    const auto agree = [](long double value, long double expected) {
        return std::fabs(value - expected) <= 1e-14L * std::fabs(expected);
    };
    EXPECT_TRUE(agree(wide->at, walked.at)) << wide->at << " " << walked.at;
    EXPECT_TRUE(agree(wide->below, walked.below)) << wide->below << " " << walked.below;
    EXPECT_TRUE(agree(wide->above, walked.above)) << wide->above << " " << walked.above;
    EXPECT_TRUE(agree(wide->excessBelow, walked.excessBelow));
    EXPECT_TRUE(agree(wide->excessAbove, walked.excessAbove));
    EXPECT_TRUE(agree(wide->squaresBelow, walked.squaresBelow));
    EXPECT_TRUE(agree(wide->squaresAbove, walked.squaresAbove));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, QuadratureSumsTest,
    testing::Values(WideCase{"Independent", 70000, 70000, 70000, 70000, 0},
                    WideCase{"AtTheLowerLimit", 70000, 70000, 70000, 70000, -0.0148445L},
                    // The anchor 63 sigma below the mode at t = 0, then near the mode.
                    WideCase{"FarTail", 72742, 165039, 89674, 137805, 0},
                    WideCase{"FarTailAtItsEstimate", 72742, 165039, 89674, 137805, -0.3896L},
                    WideCase{"Millions", 1000000, 1200000, 900000, 1100000, 0.001L},
                    // The anchor 117 sigma from the mode, the mode's side reaching past
                    // a quarter of the cells.
                    WideCase{"FarSkewedTail", 385444, 284988, 337021, 159109, 0},
                    // Sigma 96 with the anchor 104 of them from the mode.
                    WideCase{"NarrowerWithTheAnchorFar", 30000, 50000, 50000, 28000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Narrow distributions are the walk's.
TEST(QuadratureSumsTest, LeaveNarrowDistributionsToTheWalk) {
    EXPECT_FALSE(WideSplitMoments(TableMargins(15000, 15000, 15000, 15000), 0, 15000));
    EXPECT_FALSE(WideSplitMoments(TableMargins(999999999, 1, 1, 999999999), 0, 999999999));
    EXPECT_FALSE(WideSplitMoments(TableMargins(10, 10, 999999990, 10), 0, 10));
    // Sigma 96 with the anchor near the mode.
    EXPECT_FALSE(WideSplitMoments(TableMargins(30000, 50000, 50000, 28000), -1.09L, 30000));
}

} // namespace
