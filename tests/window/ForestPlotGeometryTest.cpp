#include "window/ForestGeometry.h"

#include <gtest/gtest.h>

namespace {

MeasureValue Of(long double x) {
    return MeasureValue::Of(x);
}

TForestStratum Stratum(long double estimate, long double lower, long double upper,
                       long double weight, bool haldane = false) {
    return {{Of(estimate), Of(lower), Of(upper)}, Of(weight), haldane};
}

const TForestInterval kNone{MeasureValue::NotAvailable(), MeasureValue::NotAvailable(),
                            MeasureValue::NotAvailable()};

// The scale spans whole decades around every value, one at least either side
// of 1 and three at most; ticks at 2 and 5 times a decade only on a short one.
TEST(ForestPlotGeometry, TheScaleSpansTheValuesInWholeDecades) {
    struct TCase {
        std::vector<TForestStratum> strata;
        int low, high;
        std::vector<std::string> ticks;
    } cases[] = {
        {{Stratum(2, 1.5, 3, 1)}, -1, 1, {"0.1", "0.2", "0.5", "1", "2", "5", "10"}},
        {{Stratum(4.5, 0.03, 40, 1)}, -2, 2, {"0.01", "0.1", "1", "10", "100"}},
        {{Stratum(1e-5, 1e-7, 0.5, 1), Stratum(2e4, 3, 1e9, 1)},
         -3,
         3,
         {"0.001", "0.01", "0.1", "1", "10", "100", "1000"}},
    };
    for (const TCase& c : cases) {
        const TForestGeometry geometry = ForestGeometry(c.strata, kNone, kNone, 10);
        EXPECT_EQ(geometry.LowDecade, c.low);
        EXPECT_EQ(geometry.HighDecade, c.high);
        std::vector<std::string> labels;
        for (const TForestTick& tick : geometry.Ticks)
            labels.push_back(tick.Label);
        EXPECT_EQ(labels, c.ticks);
        EXPECT_DOUBLE_EQ(geometry.NoEffect, -c.low / double(c.high - c.low));
        EXPECT_DOUBLE_EQ(geometry.Ticks.front().Position, 0);
        EXPECT_DOUBLE_EQ(geometry.Ticks.back().Position, 1);
    }
}

// A limit or estimate beyond the scale, 0 and infinity too, is held at its
// end with an arrow; limits inside it are not.
TEST(ForestPlotGeometry, ValuesBeyondTheScaleEndInArrows) {
    const TForestGeometry geometry =
        ForestGeometry({Stratum(1e-5, 1e-7, 0.5, 1), Stratum(3, 2e-4, 5e4, 1), Stratum(2, 1, 4, 1)},
                       {Of(5e3), Of(0.5), MeasureValue::Infinite()}, {Of(0), Of(0), Of(4)}, 10);
    const TForestMark& first = geometry.Strata[0].Mark;
    EXPECT_TRUE(first.EstimateBeyond && first.LowerBeyond);
    EXPECT_FALSE(first.UpperBeyond);
    EXPECT_EQ(first.Estimate, 0);
    EXPECT_NEAR(first.Upper, geometry.Position(0.5), 1e-15);
    const TForestMark& second = geometry.Strata[1].Mark;
    EXPECT_TRUE(second.LowerBeyond && second.UpperBeyond);
    EXPECT_FALSE(second.EstimateBeyond);
    EXPECT_EQ(second.Lower, 0);
    EXPECT_EQ(second.Upper, 1);
    const TForestMark& third = geometry.Strata[2].Mark;
    EXPECT_FALSE(third.LowerBeyond || third.UpperBeyond || third.EstimateBeyond);
    EXPECT_TRUE(geometry.MantelHaenszel.EstimateBeyond && geometry.MantelHaenszel.UpperBeyond);
    EXPECT_FALSE(geometry.MantelHaenszel.LowerBeyond);
    EXPECT_TRUE(geometry.Conditional.EstimateBeyond && geometry.Conditional.LowerBeyond);
    EXPECT_EQ(geometry.Conditional.Estimate, 0);
}

// Box areas are proportional to the weights; weight 0 takes the smallest box
// and is marked, as are the Haldane-corrected strata.
TEST(ForestPlotGeometry, BoxAreasFollowTheWeights) {
    const TForestGeometry geometry =
        ForestGeometry({Stratum(2, 1, 4, 8), Stratum(2, 1, 4, 2), Stratum(3, 0.1, 90, 0, true),
                        Stratum(2, 1, 4, 1e-9)},
                       kNone, kNone, 10);
    const auto& boxes = geometry.Strata;
    EXPECT_DOUBLE_EQ(boxes[0].Side, kLargestBox);
    EXPECT_DOUBLE_EQ(boxes[1].Side * boxes[1].Side * 4, boxes[0].Side * boxes[0].Side);
    EXPECT_FALSE(boxes[0].WeightZero || boxes[0].Haldane);
    EXPECT_TRUE(boxes[2].WeightZero && boxes[2].Haldane);
    EXPECT_DOUBLE_EQ(boxes[2].Side, kSmallestBox);
    // A tiny weight is drawn no smaller than nothing at all, but not marked.
    EXPECT_DOUBLE_EQ(boxes[3].Side, kSmallestBox);
    EXPECT_FALSE(boxes[3].WeightZero);
    EXPECT_TRUE(geometry.AnyHaldane && geometry.AnyWeightZero);
    EXPECT_FALSE(geometry.MantelHaenszel.Shown);
}

// Rows beyond the room are left out and counted; their marks are not noted.
TEST(ForestPlotGeometry, StrataBeyondTheRowsAreLeftOut) {
    std::vector<TForestStratum> strata(5, Stratum(2, 1, 4, 1));
    strata.push_back(Stratum(3, 0.1, 90, 0, true));
    const TForestGeometry geometry = ForestGeometry(strata, kNone, kNone, 5);
    EXPECT_EQ(geometry.Strata.size(), 5u);
    EXPECT_EQ(geometry.LeftOut, 1u);
    EXPECT_FALSE(geometry.AnyHaldane || geometry.AnyWeightZero);
}

} // namespace
