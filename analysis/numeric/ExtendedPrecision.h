#pragma once

#include <limits>

// The statistics rely on the x87 extended format: a 64-bit significand, in
// which every product of two 32-bit counts, and every integer below 2^64, is
// exact, and whose exponent range holds the weights of the widest
// distributions.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the x87 extended exponent range");
