#pragma once

#include <cstdint>

// Lower cumulative probability P(X <= x) of the chi-square distribution with
// df degrees of freedom, by the power series of the regularised lower
// incomplete gamma function. Domain: df >= 1, x >= 0 finite; a df below 1
// or a negative or non-finite x raises EInvalidOp. Every x of the domain
// gives a result, the subnormal ones too.
long double ChiSquareCdf(std::int32_t df, long double x);

// Upper probability P(X > x), within 0 to 1, computed directly so that
// small upper probabilities keep their relative accuracy. For df = 1, where
// the lower probability passes 1/2, it is erfc(sqrt(x/2)), elsewhere 1 -
// ChiSquareCdf(1, x). For df > 1 it is the regularised upper incomplete
// gamma Q(df/2, x/2): for df up to 10,000 and x up to 22,710 (where e^(-x/2)
// is still normal) its finite sum, within about df 2^-64 relative; beyond,
// Legendre's continued fraction (or 1 - P below the mean plus 2). Same
// domain as ChiSquareCdf.
long double ChiSquareUpper(std::int32_t df, long double x);
