#pragma once

#include <cstdint>

// Tango's score interval (1998) of the paired difference (b - c) / n of n > 0
// pairs with the discordant counts b and c, at the two-sided normal quantile
// z: the roots of the score statistic
//   T(delta) = (b - c - n delta) / sqrt(n (2 q + delta (1 - delta))),
// q the constrained maximum-likelihood estimate of the probability of the
// pairs counted by c, T(lower) = z in [-1, rd] and T(upper) = -z in [rd, 1],
// each to the last bit. lower = -1 when c = n, upper = 1 when b = n, and
// -+z^2 / (n + z^2) without discordant pairs.
struct TangoInterval {
    long double lower, upper;
};

TangoInterval TangoScoreInterval(std::int64_t b, std::int64_t c, std::int64_t n, long double z);
