#pragma once

#include <cstdint>

// The tails of B ~ Bin(m, 1/2) about b, McNemar's exact probabilities, each
// within 2^-58 relative (64 units in the last place) down to the end of the
// normal range, 1 <= m <= 2^32 - 2. The distribution is symmetric, so with
// k = min(b, m - b) the smaller tail is P(B <= k), the other one follows as
// 1 - P(B <= k) + P(k), which is at least 1/2 and keeps its digits. P(B <= k)
// is P(k) times the sum of P(i) / P(k) for i <= k, whose terms the walk
// from k downward forms by the ratios i / (m - i + 1) of exact integers,
// carried as pairs of extended values (ExtendedPair.h) as long as the rest
// of the sum could reach 2^-24 of it, in extended precision beyond. P(k)
// itself is C(m, k) 2^-m in Stirling's form,
//   P(k) = e^(d(m) - d(k) - d(m - k) - D) sqrt(m / (2 pi k (m - k))),
//   D = k ln(2k / m) + (m - k) ln(2 (m - k) / m),
// with d the error of Stirling's formula (StirlingError.h): the exponent,
// up to some 11,400 at the end of the range, as a pair within 2^-66 of its
// value, whose exponential 2^n e^r, |r| <= ln 2 / 2, errs by about a unit,
// and the square root by two.
struct HalfBinomialTails {
    long double atMost = 1, atLeast = 1; // P(B <= b), P(B >= b)
    // P(B < k) + P(k) / 2, the smaller mid-p tail.
    long double smallerMidP = 0.5L;
};

HalfBinomialTails HalfBinomialTailsAbout(std::int64_t b, std::int64_t m);
