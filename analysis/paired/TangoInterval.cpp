#include "analysis/paired/TangoInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Score {
    long double value, slope; // T and dT / d delta
};

// T at 0 <= delta < 1, with q the positive root of 2n q^2 + B q + C = 0,
// B = -(b + c) + (2n - b + c) delta and C = -c delta (1 - delta) <= 0: the
// discriminant B^2 - 8n C adds two terms that are not negative, and the root
// is formed as (sqrt - B) / 4n or -2C / (sqrt + B), whichever adds. Below 0,
// T follows from the mirror: with b and c swapped, q is the estimate of the
// pairs counted by b, q - delta, and the same form gives -T(-delta).
//
// The slope steers the steps only: dq = -(B' q + C') / sqrt, from the
// derivative of the quadratic, where the root is simple.
Score ScoreAt(long double b, long double c, long double n, long double delta) {
    const long double spread = delta * (1 - delta);
    const long double bSlope = 2 * n - b + c;
    const long double B = bSlope * delta - (b + c), C = -c * spread;
    const long double root = std::sqrt(B * B - 8 * n * C);
    const long double q = B <= 0 ? (root - B) / (4 * n) : -2 * C / (root + B);
    const long double variance = 2 * q + spread;
    const long double scale = std::sqrt(n * variance);
    const long double numerator = (b - c) - n * delta;
    const long double qSlope = root > 0 ? -(bSlope * q - c * (1 - 2 * delta)) / root : 0;
    const long double varianceSlope = 2 * qSlope + (1 - 2 * delta);
    return {numerator / scale, (-n - numerator * varianceSlope / (2 * variance)) / scale};
}

// The delta in (-1, rd) with T(delta) = z: T falls from +Inf at -1 (c < n)
// through 0 at rd. Newton's steps kept inside the bracket of the points
// evaluated so far, bisection where a step would leave it, the neighbour
// where a step falls below half a unit in the last place; ends once a step
// falls below a quarter of the spacing at delta, or the bracket holds two
// neighbouring values, and returns the one where |T - z| is smaller.
long double LowerLimit(std::int64_t first, std::int64_t second, std::int64_t pairs, long double z) {
    const long double b = static_cast<long double>(first), c = static_cast<long double>(second);
    const long double n = static_cast<long double>(pairs);
    const auto score = [&](long double delta) {
        if (delta >= 0)
            return ScoreAt(b, c, n, delta);
        const Score mirror = ScoreAt(c, b, n, -delta);
        return Score{-mirror.value, mirror.slope};
    };
    const long double rd = (b - c) / n;
    long double lo = -1, hi = rd;
    long double loDistance = std::numeric_limits<long double>::max(), hiDistance = loDistance;
    // Wald's limit to start from, rd - z sqrt(m - (b - c)^2 / n) / n.
    long double delta = rd - z * std::sqrt((b + c - (b - c) * rd) / n) / n;
    if (!(delta > lo && delta < hi))
        delta = lo / 2 + hi / 2;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const Score s = score(delta);
        const long double g = s.value - z;
        if (g == 0)
            return delta;
        (g > 0 ? lo : hi) = delta;
        (g > 0 ? loDistance : hiDistance) = std::fabs(g);
        // Neighbours lie within 2^-63 of each other (or both near 0, below
        // the normal range): only then is nextafter asked.
        const long double gap = hi - lo;
        if ((gap <= 0x1p-62L * std::max(std::fabs(lo), std::fabs(hi)) || gap < 0x1p-16000L) &&
            std::nextafter(lo, hi) >= hi)
            break;
        const long double step = -g / s.slope;
        if (std::fabs(step) <= std::fabs(delta) * 0x1p-66L)
            return delta;
        long double next = delta + step;
        if (next == delta)
            next = std::nextafter(delta, g > 0 ? hi : lo);
        if (!(next > lo && next < hi))
            next = lo / 2 + hi / 2;
        delta = next;
    }
    return loDistance <= hiDistance ? lo : hi;
}

} // namespace

TangoInterval TangoScoreInterval(std::int64_t b, std::int64_t c, std::int64_t n, long double z) {
    if (b + c == 0) {
        const long double z2 = z * z, limit = z2 / (static_cast<long double>(n) + z2);
        return {0 - limit, limit}; // 0, never -0, where z^2 is below the range
    }
    // The upper limit of b, c is minus the lower one of c, b: T(delta) for
    // b, c is -T(-delta) for c, b.
    return {c == n ? -1 : LowerLimit(b, c, n, z), b == n ? 1 : 0 - LowerLimit(c, b, n, z)};
}
