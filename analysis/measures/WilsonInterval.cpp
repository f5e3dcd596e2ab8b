#include "analysis/measures/WilsonInterval.h"

#include <cmath>

// The limits are (x + z^2/2 -+ z sqrt(x(n - x)/n + z^2/4)) / (n + z^2). With
// S(x) = x + z^2/2 + z sqrt(...) the upper limit is S(x) / (n + z^2), and the
// lower one, multiplied out by the conjugate, x^2 / (n S(x)); 1 - lower is
// the upper limit of the count n - x and 1 - upper its lower limit. At x = 0
// and x = n the root is z^2/2 exactly, S = x + z^2: the lower limit 0 and
// the upper limit 1 come out exact, and no 0 / 0 arises however small z is.
WilsonInterval WilsonScoreInterval(std::int64_t x, std::int64_t n, long double z) {
    const std::int64_t y = n - x;
    const long double z2 = z * z;
    // x y < 2^64 and x^2 < 2^64: exact in the 64-bit significand.
    const long double xy = static_cast<long double>(x) * y;
    const long double root = xy == 0 ? z2 / 2 : z * std::sqrt(xy / n + z2 / 4);
    const long double sx = x + (z2 / 2 + root);
    const long double sy = y + (z2 / 2 + root);
    const long double scale = n + z2;
    const auto square = [](std::int64_t k) { return static_cast<long double>(k) * k; };
    return {
        .lower = x == 0 ? 0 : square(x) / (n * sx),
        .upper = sx / scale,
        .oneMinusLower = sy / scale,
        .oneMinusUpper = y == 0 ? 0 : square(y) / (n * sy),
    };
}
