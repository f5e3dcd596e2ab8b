#pragma once

// The z with P(Z > z) = upperProbability for a standard normal Z, to within
// a unit in the last place of extended precision (the accuracy of erfl and
// erfcl, on which the root is refined), for every 0 < upperProbability < 1.
long double NormalUpperQuantile(long double upperProbability);

// The same z to within 4.5e-4 absolute (Abramowitz and Stegun 26.2.23), for
// 0 < upperProbability <= 1/2: a starting point, at a fraction of the cost.
long double ApproximateNormalUpperQuantile(long double upperProbability);

// The z of a two-sided interval at the confidence level, P(|Z| <= z) =
// level, with 0 < level < 1. From level 1/2 on this is
// NormalUpperQuantile((1 - level) / 2), which is then exact; below it the
// root is taken from erf, since 1 - level would already be rounded and the
// small z would keep only its absolute accuracy.
long double NormalTwoSidedQuantile(long double level);

// NormalTwoSidedQuantile(level), kept from the last call on this thread: a
// batch or a window asks for the same level table after table.
long double IntervalQuantile(long double level);
