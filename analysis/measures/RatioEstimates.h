#pragma once

#include "analysis/numeric/MeasureValue.h"

// The ratios of a table with their intervals on the log scale. Cells are
// long double, the counts or the counts plus 1/2 (the Haldane correction):
// both stay exact in sums, and every product of two cells or of a cell and a
// row total has at most 64 significant bits, so each ratio is rounded once.

struct RatioEstimate {
    MeasureValue value;
    MeasureValue lower;
    MeasureValue upper;
};

// ad / bc with Woolf's interval, which needs all four cells above 0.
RatioEstimate OddsRatio(long double a, long double b, long double c, long double d, long double z);

// (a / n1) / (c / n2) with Katz's interval, which needs a and c above 0.
RatioEstimate RelativeRisk(long double a, long double b, long double c, long double d,
                           long double z);
