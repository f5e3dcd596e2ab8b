#pragma once

#include "analysis/unconditional/UnconditionalRegions.h"
#include "tests/analysis/MpfrReal.h"

#include <cstdint>
#include <gmpxx.h>
#include <vector>

// The exact unconditional tests for checking the extended-precision ones:
// each region decided in rational arithmetic from the statistics' defining
// formulas (the tie margin as the rational 1 + 10^-10), its shares h(s) as
// exact rationals, and the supremum of the polynomial from the roots of its
// derivative at 256 bits.

// h(s) for s = 0 .. n1 + n2 of the region of the table (x1, x2).
std::vector<mpq_class> ExactRegionShares(UnconditionalRegion region, std::int64_t n1,
                                         std::int64_t n2, std::int64_t x1, std::int64_t x2);

// The largest value over [0, 1] of sum C(N, s) pi^s (1 - pi)^(N - s) h(s):
// the derivative is evaluated on a grid of 16 (N + 1) points, each sign
// change bisected 120 times, and the polynomial taken at both ends, every
// grid point and every root found.
Real PolynomialMaximum(const std::vector<mpq_class>& h);

// Fisher's one-sided probability P(X <= a) (lower) or P(X >= a) given the
// margins of the table a, b / c, d.
mpq_class ExactFisherTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                          bool lower);

Real ToReal(const mpq_class& x);
