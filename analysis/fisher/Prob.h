#pragma once

#include <cstdint>

// The probability routines. They keep nothing between calls.

// Largest value of cell a that FisherExact handles; wider tables give -1.
inline constexpr std::int64_t FisherTableCapacity = 30000;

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

// Fisher's exact probability of the 2x2 table a, b (row 1), c, d (row 2):
// two-sided when oneSided is false, one-sided in the direction of the
// observed association when true. Returns exactly -1 (not computed) when a
// count is negative or the largest possible cell a exceeds
// FisherTableCapacity. Raises no error: every table within the capacity is
// computed, in time that grows with the range of cell a (the benchmarks
// measure the widest, 15000 in every cell).
long double FisherExact(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        bool oneSided);
