#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <cstdint>

// The binomial distribution of X ~ Bin(m, p), p = e^t / (1 + e^t), computed
// independently of the program at 256 bits with MPFR and rounded to extended
// precision at the end: up to 4,096 trials every term of a tail is summed
// from exact binomial coefficients (at t = 0 as exact rationals), beyond
// that the terms from the tail's first one outward, by the log-gamma
// function and the ratios of consecutive terms, until the rest is below
// 2^-230 of the sum.

// P(X < x), P(X = x) and P(X > x).
struct ReferenceTails {
    long double below, at, above;
};
ReferenceTails ReferenceBinomialTails(std::int64_t x, std::int64_t m, long double t);

// The limits of p and of the odds p / (1 - p) of x successes of m trials at
// the confidence level, their two tails together 1 - level exactly; 0, and 1
// or Inf, at the ends without a root. Each root in t by Newton's method on
// the logarithm of the tail, to 1e-40.
struct ReferenceLimits {
    MeasureValue lowerProportion, upperProportion;
    MeasureValue lowerOdds, upperOdds;
};
// Clopper and Pearson's: P(X >= x) = alpha/2, P(X <= x) = alpha/2.
ReferenceLimits ReferenceExactLimits(std::int64_t x, std::int64_t m, long double level);
// The mid-p limits: P(X > x) + P(x)/2 = alpha/2, P(X < x) + P(x)/2 = alpha/2.
ReferenceLimits ReferenceMidPLimits(std::int64_t x, std::int64_t m, long double level);
