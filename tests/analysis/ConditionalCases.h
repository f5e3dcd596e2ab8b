#pragma once

#include <cstdint>
#include <vector>

struct ConditionalCase {
    const char* name;
    std::int32_t a, b, c, d;
    long double confidence = 0.95L;
};

// Tables whose conditional measures are checked against the oracle: each
// edge case of the distribution of cell a and of the ways its sums are
// formed, from empty cells to 2^31 - 1.
const std::vector<ConditionalCase>& ConditionalCases();
