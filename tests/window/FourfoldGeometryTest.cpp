#include "window/FourfoldGeometry.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using TCells = std::array<long double, 4>;

constexpr long double kZ95 = 1.959963984540054L;

// The independent way to the standardised table: scale the rows, then the
// columns, to sums of 1/2 until nothing moves (iterative proportional
// fitting). Cells a, b / c, d; real-valued, so a limit's table can be fitted.
TCells FitMargins(TCells cells) {
    for (int pass = 0; pass < 10000; ++pass) {
        const TCells before = cells;
        for (int row = 0; row < 2; ++row) {
            const long double sum = cells[2 * row] + cells[2 * row + 1];
            cells[2 * row] *= 0.5L / sum;
            cells[2 * row + 1] *= 0.5L / sum;
        }
        for (int column = 0; column < 2; ++column) {
            const long double sum = cells[column] + cells[column + 2];
            cells[column] *= 0.5L / sum;
            cells[column + 2] *= 0.5L / sum;
        }
        if (cells == before)
            break;
    }
    return cells;
}

void ExpectCells(const TCells& actual, const TCells& expected, long double tolerance) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(static_cast<double>(actual[i]), static_cast<double>(expected[i]),
                    static_cast<double>(tolerance))
            << "cell " << i;
}

// The radii a standardised table gives: area (r^2) proportional to the cell,
// r = 1 for a cell of 1/2.
TCells RadiiOf(const TCells& cells) {
    TCells radii{};
    for (std::size_t i = 0; i < 4; ++i)
        radii[i] = std::sqrt(cells[i] / 0.5L);
    return radii;
}

struct TTableCase {
    const char* name;
    std::array<std::int32_t, 4> counts;
};

class FourfoldGeometryTableTest : public testing::TestWithParam<TTableCase> {};

TEST_P(FourfoldGeometryTableTest, StandardisesAsFittingTheMarginsDoes) {
    const auto [a, b, c, d] = GetParam().counts;
    const TFourfoldGeometry geometry = FourfoldGeometry(a, b, c, d, kZ95);
    ASSERT_EQ(geometry.State, TFourfoldState::Standardised);
    const TCells fitted = FitMargins({static_cast<long double>(a), static_cast<long double>(b),
                                      static_cast<long double>(c), static_cast<long double>(d)});
    ExpectCells(geometry.Cells, fitted, 1e-15L);
    ExpectCells(geometry.Radii, RadiiOf(fitted), 1e-15L);
}

INSTANTIATE_TEST_SUITE_P(Tables, FourfoldGeometryTableTest,
                         testing::Values(TTableCase{"DefaultTable", {40, 15, 15, 3}},
                                         TTableCase{"Independent", {10, 20, 30, 60}},
                                         TTableCase{"StrongAssociation", {1000, 1, 2, 900}},
                                         TTableCase{"Lopsided", {1, 999, 3, 5}},
                                         TTableCase{"NineDigitCounts",
                                                    {999999999, 1, 1, 999999999}}),
                         [](const auto& info) { return info.param.name; });

// Hand values: a table of odds ratio 4 standardises to 1/3, 1/6 / 1/6, 1/3
// whatever its margins; independence gives 1/4 everywhere.
TEST(FourfoldGeometryTest, KeepsTheOddsRatioWithMarginsOfOneHalf) {
    for (const auto& counts : {std::array{2, 1, 1, 2}, std::array{8, 2, 1, 1}}) {
        const TFourfoldGeometry geometry =
            FourfoldGeometry(counts[0], counts[1], counts[2], counts[3], kZ95);
        ExpectCells(geometry.Cells, {1.0L / 3, 1.0L / 6, 1.0L / 6, 1.0L / 3}, 1e-18L);
    }
    const TFourfoldGeometry independent = FourfoldGeometry(5, 10, 50, 100, kZ95);
    ExpectCells(independent.Cells, {0.25L, 0.25L, 0.25L, 0.25L}, 1e-18L);
    ExpectCells(independent.Radii,
                {std::sqrt(0.5L), std::sqrt(0.5L), std::sqrt(0.5L), std::sqrt(0.5L)}, 1e-18L);
}

// The rings are the standardised tables of the Woolf limits
// exp(log OR -+ z * sqrt(1/a + 1/b + 1/c + 1/d)).
TEST(FourfoldGeometryTest, RingsAreTheStandardisedTablesOfTheWoolfLimits) {
    const long double a = 40, b = 15, c = 15, d = 3;
    const long double width = kZ95 * std::sqrt(1 / a + 1 / b + 1 / c + 1 / d);
    const TFourfoldGeometry geometry = FourfoldGeometry(40, 15, 15, 3, kZ95);
    ASSERT_TRUE(geometry.HasRings);
    // A table of the limit's odds ratio: a scaled, the others kept.
    ExpectCells(geometry.LowerRing, RadiiOf(FitMargins({a * std::exp(-width), b, c, d})), 1e-15L);
    ExpectCells(geometry.UpperRing, RadiiOf(FitMargins({a * std::exp(width), b, c, d})), 1e-15L);
    // This interval holds 1, so the rings enclose the radius of independence.
    EXPECT_LT(geometry.LowerRing[0], std::sqrt(0.5L));
    EXPECT_GT(geometry.UpperRing[0], std::sqrt(0.5L));
    // A wider level gives wider rings.
    const TFourfoldGeometry wider = FourfoldGeometry(40, 15, 15, 3, 2.575829303548901L);
    EXPECT_LT(wider.LowerRing[0], geometry.LowerRing[0]);
    EXPECT_GT(wider.UpperRing[0], geometry.UpperRing[0]);
}

// A zero cell still standardises (odds ratio 0 or infinite) but has no
// Woolf interval, so no rings.
TEST(FourfoldGeometryTest, AZeroCellHasQuarterCirclesButNoRings) {
    const TFourfoldGeometry zeroA = FourfoldGeometry(0, 5, 7, 9, kZ95);
    ASSERT_EQ(zeroA.State, TFourfoldState::Standardised);
    ExpectCells(zeroA.Cells, {0, 0.5L, 0.5L, 0}, 0);
    EXPECT_FALSE(zeroA.HasRings);
    const TFourfoldGeometry zeroOffDiagonal = FourfoldGeometry(4, 0, 0, 9, kZ95);
    ExpectCells(zeroOffDiagonal.Cells, {0.5L, 0, 0, 0.5L}, 0);
    ExpectCells(zeroOffDiagonal.Radii, {1, 0, 0, 1}, 0);
    EXPECT_FALSE(zeroOffDiagonal.HasRings);
}

TEST(FourfoldGeometryTest, TablesThatCannotBeStandardisedSaySo) {
    EXPECT_EQ(FourfoldGeometry(0, 0, 0, 0, kZ95).State, TFourfoldState::AllZero);
    EXPECT_EQ(FourfoldGeometry(0, 0, 3, 4, kZ95).State, TFourfoldState::EmptyMargin);
    EXPECT_EQ(FourfoldGeometry(1, 2, 0, 0, kZ95).State, TFourfoldState::EmptyMargin);
    EXPECT_EQ(FourfoldGeometry(0, 2, 0, 4, kZ95).State, TFourfoldState::EmptyMargin);
    EXPECT_EQ(FourfoldGeometry(1, 0, 3, 0, kZ95).State, TFourfoldState::EmptyMargin);
    EXPECT_EQ(FourfoldGeometry(-1, 2, 3, 4, kZ95).State, TFourfoldState::NegativeCount);
    EXPECT_FALSE(FourfoldGeometry(-1, 2, 3, 4, kZ95).HasRings);
}

} // namespace
