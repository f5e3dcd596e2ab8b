#pragma once

#include "analysis/numeric/ChiSquare.h"

#include <cstdint>

// The probability routines of the table analysis: the chi-square
// distribution (ChiSquareCdf, ChiSquareUpper) and Fisher's exact probability.
// They keep nothing between calls.

// Largest value of cell a that FisherExact handles; wider tables give -1.
inline constexpr std::int64_t FisherTableCapacity = 30000;

// Fisher's exact probability of the 2x2 table a, b (row 1), c, d (row 2):
// two-sided when oneSided is false, one-sided in the direction of the
// observed association when true. Returns exactly -1 (not computed) when a
// count is negative or the largest possible cell a exceeds
// FisherTableCapacity. Raises no error: every table within the capacity is
// computed, in time that grows with the spread of the distribution of cell a
// (the benchmarks measure the slowest, far tails of the widest
// distributions).
long double FisherExact(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        bool oneSided);
