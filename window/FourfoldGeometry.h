#pragma once

#include <array>
#include <cstdint>

// The geometry of the fourfold display of a 2x2 table a b / c d: the table
// standardised to equal row and column margins with its odds ratio kept, and
// the radii of the four quarter circles drawn from it. Cells are in the order
// a, b, c, d throughout.

// Why the table cannot be standardised.
enum class TFourfoldState {
    Standardised,
    NegativeCount,
    AllZero,
    // A row or a column of zeros: no table with equal margins has its odds
    // ratio (which is 0 / 0).
    EmptyMargin,
};

struct TFourfoldGeometry {
    TFourfoldState State = TFourfoldState::AllZero;
    // The standardised cells: every row and column sums to 1/2. Only when
    // State is Standardised.
    std::array<long double, 4> Cells{};
    // Quarter-circle radii relative to the quadrant's side: the area of each
    // is proportional to its standardised cell, and a cell of 1/2 (the most a
    // cell can hold) fills its quadrant's radius.
    std::array<long double, 4> Radii{};
    // The confidence rings: the radii of the standardised tables whose odds
    // ratios are the lower and the upper Woolf limit of the effect measures.
    // Only when every count is above 0; the interval is undefined otherwise.
    bool HasRings = false;
    std::array<long double, 4> LowerRing{};
    std::array<long double, 4> UpperRing{};
};

// z is the standard normal quantile of the rings' confidence level (1.96 for
// 95 %).
TFourfoldGeometry FourfoldGeometry(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                   long double z);
