#pragma once

#include <cstdint>

// The first k in [lo, hi) where found(k) holds, found false and then true
// (hi where it never holds), by bisection.
template <class Found> std::int64_t FirstWhere(std::int64_t lo, std::int64_t hi, Found found) {
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (found(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
