#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <cstdint>

// A stratum's cells and margins as 64-bit integers. Every product of a cell
// and a margin, or of two cells, is below 2^63 and exact in an int64 and in
// the extended significand; a product of two margins is below 2^64, which
// overflows an int64 but is exact in the extended significand.
struct StratumMargins {
    std::int64_t a, b, c, d;
    std::int64_t n1, n2, m1, m2, n;

    explicit StratumMargins(const Stratum& s)
        : a(s[0]), b(s[1]), c(s[2]), d(s[3]), n1(a + b), n2(c + d), m1(a + c), m2(b + d),
          n(n1 + n2) {}

    // a d - b c, exact.
    std::int64_t CrossDifference() const { return a * d - b * c; }
};

// x y of two margins, exact.
inline long double ExactProduct(std::int64_t x, std::int64_t y) {
    return static_cast<long double>(x) * static_cast<long double>(y);
}
