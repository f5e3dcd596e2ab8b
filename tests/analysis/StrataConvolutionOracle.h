#pragma once

#include "analysis/stratified/StratifiedMeasures.h"
#include "tests/analysis/MpfrReal.h"

#include <gmpxx.h>
#include <span>

// References for the exact values of a set of strata, independent of the
// program: T, the sum of the cells a, given every margin.

// At psi = 1 in exact rational arithmetic, from the integer convolution of
// the strata's C(a + c, x) C(b + d, a + b - x): P(T <= t), P(T >= t) and the
// sum of the P(T = u) not above P(T = t) (1 + 1e-10). For small sets.
struct ExactStrataTest {
    mpq_class less, greater, twoSided;
};
ExactStrataTest ExactStrataTestAtOne(std::span<const Stratum> strata);

// At the odds ratio e^t, by the convolution of the strata's weights at 256
// bits with MPFR, each weight and each running sum kept down to 2^-200 of
// the largest: the tails P(T <= t) and P(T >= t) with their derivatives in
// t, the two-sided sum as above, and E[T] - t with its derivative, the
// variance.
struct StrataSumsAt {
    Real less, greater, twoSided;
    Real lessSlope, greaterSlope;
    Real excess, variance;
};
StrataSumsAt StrataSumsOracle(std::span<const Stratum> strata, const Real& t);
