#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

// Counts of every magnitude for random tables: below 4, below 40, the
// largest three, spread evenly in magnitude up to 2^31 - 1, and thousands;
// and the levels they are taken at, from 1e-9 to 1 - 1e-6.
inline std::int32_t RandomCount(std::mt19937_64& random) {
    switch (random() % 5) {
    case 0:
        return static_cast<std::int32_t>(random() % 4);
    case 1:
        return static_cast<std::int32_t>(random() % 40);
    case 2:
        return std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(random() % 3);
    case 3:
        return static_cast<std::int32_t>(
            std::min(std::exp(std::uniform_real_distribution<double>(0, std::log(2.1e9))(random)),
                     static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    default:
        return static_cast<std::int32_t>(1000 + random() % 100000);
    }
}

inline long double RandomLevel(std::mt19937_64& random) {
    constexpr long double levels[] = {0.95L, 0.99L, 0.5L, 0.001L, 0.999999L, 1e-9L};
    return levels[random() % std::size(levels)];
}
