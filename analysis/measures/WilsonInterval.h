#pragma once

#include <cstdint>

// Wilson's score interval of the proportion x / n (0 <= x <= n, n > 0)
// without continuity correction, and the complements 1 - lower and
// 1 - upper, each formed without cancellation (a limit near 1 would lose the
// digits it shares with 1 if its complement were taken by subtraction).
struct WilsonInterval {
    long double lower;
    long double upper;
    long double oneMinusLower;
    long double oneMinusUpper;
};

WilsonInterval WilsonScoreInterval(std::int64_t x, std::int64_t n, long double z);
