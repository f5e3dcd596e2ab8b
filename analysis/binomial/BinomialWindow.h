#pragma once

#include "analysis/conditional/SplitMoments.h"

#include <cstdint>

// The window of the binomial distribution of the count of successes in m
// trials: weights w(i) = C(m, i) psi^i with psi = e^t = p / (1 - p), for i
// from 0 to m, walked from the mode outward by the ratios of consecutive
// weights, (m - i) / (i + 1) psi upward and i / (m - i + 1) / psi downward,
// each a quotient of two exact integers. The mode's weight is that of the
// table's window (ModeWeight), and so is the stopping rule: at least as far
// as the anchor, then until the rest of each side, below w q / (1 - q) for
// the last weight w and its next ratio q, stays below 2^-70 of the smaller
// of w(mode) and w(anchor); weights that no probability of the normal range
// can feel end the window. An anchor whose weight lies below them for
// certain (by the bound P(i) <= e^(-m D(i/m || p)) and P(mode) >= 1/(m + 1))
// leaves the mode alone in the window.

// The first i whose successor weighs no more at psi.
std::int64_t BinomialModeOf(std::int64_t trials, long double psi);

// The sums about the anchor of the window at t, added up as the walk forms
// them, with their third moments.
SplitMoments SumBinomialWindow(std::int64_t trials, long double t, std::int64_t anchor);
