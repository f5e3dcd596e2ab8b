#include "window/PowerCurve.h"

#include <gtest/gtest.h>

namespace {

constexpr TPlotMargins kMargins{.Left = 40, .Top = 10, .Right = 10, .Bottom = 30};

// A plot 410 x 240: the frame runs from x 40 to 400 and y 10 to 210.
TPowerCurveGeometry Plot(const std::vector<TPowerPoint>& points, std::int64_t largestN) {
    return PowerCurveGeometry(points, largestN, 410, 240, kMargins);
}

// Each n is a step of width 1 centred on it, joined to the next by a
// vertical: the saw-teeth of exact power show however close the n lie.
TEST(PowerCurveTest, ExactPowerIsAStepAtEveryN) {
    const TPowerCurveGeometry g = Plot({{1, 0.5, 0.4}, {2, 0.25, 0.5}, {3, 0.75, 0.6}}, 3);
    EXPECT_DOUBLE_EQ(g.X(0.5), 40);
    EXPECT_DOUBLE_EQ(g.X(3.5), 400);
    EXPECT_DOUBLE_EQ(g.Y(0), 210);
    EXPECT_DOUBLE_EQ(g.Y(1), 10);
    ASSERT_EQ(g.Exact.size(), 1u);
    const std::vector<TPlotPoint> steps{{40, 110},  {160, 110}, {160, 160},
                                        {280, 160}, {280, 60},  {400, 60}};
    EXPECT_EQ(g.Exact.front(), steps);
    ASSERT_EQ(g.Normal.size(), 1u);
    EXPECT_EQ(g.Normal.front(), (std::vector<TPlotPoint>{{100, 130}, {220, 110}, {340, 90}}));
}

// An undefined value breaks the line; the axis runs to the largest n even
// while the points stop short of it.
TEST(PowerCurveTest, AGapStartsAnotherLineAndTheAxisRunsToTheLargestN) {
    const TPowerCurveGeometry g =
        Plot({{1, 0.5, 0.5}, {2, std::nullopt, std::nullopt}, {3, 0.5, 0.5}, {4, 0.5, 0.5}}, 9);
    ASSERT_EQ(g.Exact.size(), 2u);
    EXPECT_EQ(g.Exact[0].size(), 2u);
    EXPECT_EQ(g.Exact[1].size(), 4u);
    EXPECT_EQ(g.Normal.size(), 2u);
    EXPECT_DOUBLE_EQ(g.X(9.5), 400);
    EXPECT_EQ(g.NTicks.back().Label, "9");
    ASSERT_EQ(g.PowerTicks.size(), 6u);
    EXPECT_EQ(g.PowerTicks[1].Label, "0.2");
    EXPECT_DOUBLE_EQ(g.PowerTicks[1].Position, 170);
}

TEST(PowerCurveTest, TicksAreRoundSteps) {
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        {1, 100, {20, 40, 60, 80, 100}},
        {1, 1000, {200, 400, 600, 800, 1000}},
        {1, 30, {5, 10, 15, 20, 25, 30}},
        {1, 1, {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTicks(c.low, c.high, 8), c.ticks) << c.low << ' ' << c.high;
}

} // namespace
