#pragma once

#include <algorithm>
#include <limits>

// A probability as the program shows it: within 0 and 1 (rounding can put a
// sum a unit in the last place above 1), and 0 below the normal range, never
// a subnormal.
inline long double ShownProbability(long double p) {
    return p < std::numeric_limits<long double>::min() ? 0 : std::min(p, 1.0L);
}
