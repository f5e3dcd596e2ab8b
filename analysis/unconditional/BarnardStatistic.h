#pragma once

#include <cstdint>

// Barnard's Z of a table (i, j) of the groups n1, n2 as an exact ratio:
// Z^2 = K D^2 / V with D = i n2 - j n1, the same K > 0 for every table of
// the groups, and V >= 0, so that two tables compare without rounding.
// With the pooled variance V = s (N - s), s = i + j (K = N / (n1 n2)); with
// the unpooled one V = i (n1 - i) n2^3 + j (n2 - j) n1^3 (K = n1 n2). Z is 0
// where D = 0 (i/n1 = j/n2), and +-Inf where V = 0 and D != 0. For groups
// of N <= 20,000 every product below fits in 128 bits: D^2 <= (n1 n2)^2 and
// V <= (n1 n2)^2 N / 4, so D^2 V <= (n1 n2)^4 N / 4 < 2^119.
struct ExactZ {
    __int128 difference; // D
    __int128 variance;   // V
};

inline ExactZ PooledZ(std::int64_t n1, std::int64_t n2, std::int64_t i, std::int64_t j) {
    const std::int64_t s = i + j;
    return {static_cast<__int128>(i) * n2 - static_cast<__int128>(j) * n1,
            static_cast<__int128>(s) * (n1 + n2 - s)};
}

inline ExactZ UnpooledZ(std::int64_t n1, std::int64_t n2, std::int64_t i, std::int64_t j) {
    const __int128 cube1 = static_cast<__int128>(n1) * n1 * n1;
    const __int128 cube2 = static_cast<__int128>(n2) * n2 * n2;
    return {static_cast<__int128>(i) * n2 - static_cast<__int128>(j) * n1,
            static_cast<__int128>(i * (n1 - i)) * cube2 +
                static_cast<__int128>(j * (n2 - j)) * cube1};
}

// The sign of |Z(x)| - |Z(y)|.
inline int CompareMagnitude(const ExactZ& x, const ExactZ& y) {
    if (x.difference == 0)
        return y.difference == 0 ? 0 : -1;
    if (y.difference == 0)
        return 1;
    const __int128 left = x.difference * x.difference * y.variance;
    const __int128 right = y.difference * y.difference * x.variance;
    return left < right ? -1 : left > right ? 1 : 0;
}

// Z(x) <= Z(y).
inline bool AtMost(const ExactZ& x, const ExactZ& y) {
    const int signX = (x.difference > 0) - (x.difference < 0);
    const int signY = (y.difference > 0) - (y.difference < 0);
    if (signX != signY)
        return signX < signY;
    const int magnitude = CompareMagnitude(x, y);
    return signX >= 0 ? magnitude <= 0 : magnitude >= 0;
}
