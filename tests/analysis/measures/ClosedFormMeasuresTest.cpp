#include "analysis/measures/ClosedFormMeasures.h"

#include "analysis/numeric/NormalQuantile.h"
#include "tests/analysis/ClosedFormReference.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Table {
    const char* name;
    std::int32_t a, b, c, d;
};

void PrintTo(const Table& t, std::ostream* os) {
    *os << t.a << ", " << t.b << ", " << t.c << ", " << t.d;
}

EffectMeasures ClosedForm(const Table& t, long double level = 0.95L) {
    EffectMeasures m;
    FillClosedFormMeasures(t.a, t.b, t.c, t.d, NormalTwoSidedQuantile(level), m);
    return m;
}

class ClosedFormMeasuresTest : public testing::TestWithParam<Table> {};

TEST_P(ClosedFormMeasuresTest, MatchesTheHighPrecisionValuesAndTheirNaAndInf) {
    const Table& t = GetParam();
    ExpectClosedFormMeasuresMatch(ClosedForm(t),
                                  ReferenceClosedFormMeasures(t.a, t.b, t.c, t.d, 0.95L));
}

constexpr std::int32_t Max = 2147483647;

INSTANTIATE_TEST_SUITE_P(
    Tables, ClosedFormMeasuresTest,
    testing::Values(Table{"Classic", 40, 15, 15, 3}, Table{"Small", 3, 1, 1, 3},
                    Table{"Tie", 4, 6, 6, 4}, Table{"Unbalanced", 697, 1104, 149413, 235489},
                    // O = E in every cell: G^2 = 0, RD = 0 (NNT +Inf), phi = 0, OR = RR = 1.
                    Table{"Independent", 10, 20, 30, 60},
                    // a = 0: OR and RR 0, their intervals NA.
                    Table{"ZeroA", 0, 7, 4, 9},
                    // b = 0: OR +Inf; c = 0: RR +Inf as well.
                    Table{"ZeroB", 5, 0, 3, 7}, Table{"ZeroC", 6, 4, 0, 10},
                    // A zero column: G^2, phi and OR NA, RR NA (a = c = 0), RD = 0.
                    Table{"ZeroColumn", 0, 5, 0, 7},
                    // Wilson limits at x = n and x = 0: RD = 1, Newcombe's upper limit 1.
                    Table{"Diagonal", 5, 0, 0, 5}, Table{"AntiDiagonal", 0, 5, 5, 0},
                    // A zero column of non-events: RR = 1 with a Katz interval of width 0.
                    Table{"NoNonEvents", 5, 0, 3, 0},
                    // An empty row: only the Haldane values are defined.
                    Table{"EmptyRow", 0, 0, 4, 6}, Table{"Empty", 0, 0, 0, 0},
                    Table{"OneCount", 1, 0, 0, 0}, Table{"Large", 100000, 1, 1, 100000},
                    Table{"NineDigits", 999999999, 1, 1, 999999999},
                    Table{"Largest", Max, 1, 1, Max},
                    // Proportions equal to 9 digits: RD and G^2 cancel if formed naively.
                    Table{"NearlyIndependent", 1000000000, 1000000001, 1000000000, 1000000000},
                    // ad and bc near 2^62, the four totals' product near 2^128.
                    Table{"AllLargest", Max, Max, Max, Max - 1},
                    Table{"LargestWithZero", Max, Max, 0, Max},
                    Table{"WilsonEndLarge", Max, 0, 1, Max - 1},
                    // G^2 = 22,680 and 22,738: their probabilities are about 7e-4928 and
                    // below the normal range (0).
                    Table{"TinyProbability", 8180, 0, 0, 8180},
                    Table{"ProbabilityBelowRange", 8201, 0, 0, 8201}),
    [](const auto& info) { return std::string(info.param.name); });

// At x = 0 and x = n Wilson's limits are 0 and 1 in closed form: exact, and
// no 0 / 0 for a level so small that z^2 underflows to 0.
TEST(ClosedFormMeasuresTest, NewcombeLimitsAtTheEndsAreExact) {
    for (const long double level : {0.95L, 1e-4000L}) {
        const MeasureValue upper = ClosedForm({"", 5, 0, 0, 5}, level).rd_newcombe_upper;
        ASSERT_TRUE(upper.IsFinite());
        EXPECT_EQ(upper.value, 1) << static_cast<double>(level);
        const MeasureValue lower = ClosedForm({"", 0, 5, 5, 0}, level).rd_newcombe_lower;
        ASSERT_TRUE(lower.IsFinite());
        EXPECT_EQ(lower.value, -1) << static_cast<double>(level);
    }
}

} // namespace
