#pragma once

#include <cstdint>

// Lower cumulative probability P(X <= x) of the chi-square distribution with
// df degrees of freedom, by the power series of the regularised lower
// incomplete gamma function. Domain: df >= 1, x >= 0 finite; a df below 1
// or a negative or non-finite x raises EInvalidOp. Every x of the domain
// gives a result, the subnormal ones too.
long double ChiSquareCdf(std::int32_t df, long double x);

// Upper probability P(X > x), within 0 to 1. Where the lower probability
// passes 1/2 and df is 1 it is computed directly as erfc(sqrt(x/2)), so that
// small upper probabilities keep their relative accuracy; elsewhere it is
// 1 - ChiSquareCdf(df, x).
long double ChiSquareUpper(std::int32_t df, long double x);
