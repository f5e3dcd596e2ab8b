#pragma once

#include <cstdint>

// The margins of a 2x2 table a b / c d, which fix the distribution of cell a:
// every table with these margins has its cell a between lo and hi. Counts
// must not be negative.
struct TableMargins {
    TableMargins(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    std::int64_t row1;    // a + b
    std::int64_t column1; // a + c
    std::int64_t n;
    std::int64_t lo; // smallest possible cell a
    std::int64_t hi; // largest possible cell a

    // The variance of cell a given the margins (the hypergeometric
    // distribution).
    long double Variance() const;
};
