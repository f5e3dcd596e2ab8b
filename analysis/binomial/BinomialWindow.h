#pragma once

#include "analysis/conditional/SplitMoments.h"

#include <cstdint>

// The window of the binomial distribution of the count of successes in m
// trials: weights w(i) = C(m, i) psi^i with psi = e^t = p / (1 - p), for i
// from 0 to m, walked outward by the ratios of consecutive weights,
// (m - i) / (i + 1) psi upward and i / (m - i + 1) / psi downward, each a
// quotient of two exact integers. The stopping rule is that of the table's
// window: each side until its rest, below w q / (1 - q) for the last weight
// w and its next ratio q, stays below 2^-70 of the smaller of w(mode) and
// w(anchor); weights that no probability of the normal range can feel end
// the window.

// The first i whose successor weighs no more at psi.
std::int64_t BinomialModeOf(std::int64_t trials, long double psi);

// The sums about the anchor of the whole window at t, walked from the mode,
// whose weight is that of the table's window (ModeWeight), at least as far
// as the anchor: for an anchor within a unit of the mean, where neither
// side is sure to hold half the whole, and for short windows. Added up as
// the walk forms them, with their third moments.
SplitMoments SumBinomialWindow(std::int64_t trials, long double t, std::int64_t anchor);

// The sums of one side of the anchor alone, above or below it, walked
// outward from w(anchor) = atAnchor at psi: for an anchor on that side of
// the mean, where the ratios fall from the anchor on and the rest of the
// side stays below 2^-70 of w(anchor). The other side's sums are 0, and
// farthest is the walk's reach; atAnchor = 0 walks nothing.
SplitMoments SumBinomialTail(std::int64_t trials, long double psi, std::int64_t anchor,
                             long double atAnchor, bool above);
