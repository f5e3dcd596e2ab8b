#include "analysis/numeric/NormalQuantile.h"

#include "analysis/numeric/SteeringLog.h"

#include <cmath>
#include <numbers>

namespace {

// sqrt(2) as Sqrt2High + Sqrt2Low, so that z = sqrt(2) x keeps the bits that
// the rounded constant lacks.
constexpr long double Sqrt2High = std::numbers::sqrt2_v<long double>;
constexpr long double Sqrt2Low = 0xb.2fb1366ea957d3ep-68L;

// The Newton steps divide by erf'(x) = -erfc'(x) = e^(-x^2) / HalfSqrtPi.
constexpr long double HalfSqrtPi = 0.886226925452758013649083741671L;

// x and the last Newton correction, which lies below half a unit in the
// last place of x and so is kept apart for the scaling to z.
struct Root {
    long double x;
    long double correction;
};

// Newton's method from a start within about 1e-3 of the root: quadratic
// convergence reaches the last bit in four steps. The cap ends the rare
// alternation between two neighbours that rounding can cause.
template <typename Step> Root Newton(long double x, Step step) {
    for (int i = 0; i < 8; ++i) {
        const long double delta = step(x);
        if (x + delta == x)
            return {x, delta};
        x = x + delta;
    }
    return {x, step(x)};
}

// The x with erf(x) = s for 0 <= s <= 1/2 (x up to 0.477), where erfl keeps
// its relative accuracy. Start: the first terms of the series of the inverse.
Root InverseErf(long double s) {
    const long double u = s * HalfSqrtPi;
    const long double u2 = u * u;
    const long double start = u * (1 + u2 * (1.0L / 3 + u2 * (7.0L / 30 + u2 * (127.0L / 630))));
    return Newton(start,
                  [s](long double x) { return (s - std::erf(x)) * HalfSqrtPi * std::exp(x * x); });
}

// From x = 106.6 on erfcl(x) is subnormal and loses digits (p below
// 2^-16382); well before that the asymptotic series takes over.
constexpr long double AsymptoticFrom = 100;

// The Newton step on ln erfc(x) - ln q for x >= AsymptoticFrom, with
// erfc(x) = e^(-x^2) / (x sqrt(pi)) S(x), the asymptotic series
// S(x) = 1 - 1/(2x^2) + 3/(2x^2)^2 - ... summed until a term no longer counts
// (its terms fall by at least 1/(2x^2) <= 5e-5 long before they would grow),
// and d/dx ln erfc(x) = -2x / S(x).
long double AsymptoticStep(long double x, long double logQ) {
    const long double inverse = 1 / (2 * x * x);
    long double term = 1;
    long double tail = 0; // S(x) - 1
    for (int k = 1;; ++k) {
        term = -term * (2 * k - 1) * inverse;
        if (tail + term == tail)
            break;
        tail = tail + term;
    }
    const long double residual =
        ((-x * x - logQ) - std::log(2 * HalfSqrtPi * x)) + std::log1p(tail);
    return residual * (1 + tail) / (2 * x);
}

// The x with erfc(x) = q for 0 < q <= 1/2. Newton on ln erfc(x) - ln q,
// which is concave, so the steps converge from any start, in the tail as
// well as near the root; the residual is log1p of the relative difference
// (exact by Sterbenz near the root) and e^(x^2) erfc(x) is formed as one
// exponential so that neither factor leaves the extended range.
Root InverseErfc(long double q) {
    const long double logQ = std::log(q);
    return Newton(ApproximateNormalUpperQuantile(q / 2) / Sqrt2High, [q, logQ](long double x) {
        if (x >= AsymptoticFrom)
            return AsymptoticStep(x, logQ);
        const long double e = std::erfc(x);
        return std::log1p((e - q) / q) * HalfSqrtPi * std::exp(x * x + std::log(e));
    });
}

long double TimesSqrt2(Root root) {
    return std::fma(Sqrt2High, root.x, Sqrt2High * root.correction + Sqrt2Low * root.x);
}

} // namespace

long double ApproximateNormalUpperQuantile(long double upperProbability) {
    const long double t = std::sqrt(-2 * SteeringLog(upperProbability));
    return t - (2.515517L + t * (0.802853L + t * 0.010328L)) /
                   (1 + t * (1.432788L + t * (0.189269L + t * 0.001308L)));
}

long double NormalUpperQuantile(long double upperProbability) {
    const long double p = upperProbability;
    // 1 - p and 1 - 2p are exact here (Sterbenz).
    if (p > 0.5L)
        return -NormalUpperQuantile(1 - p);
    if (p >= 0.25L)
        return TimesSqrt2(InverseErf(1 - 2 * p));
    return TimesSqrt2(InverseErfc(2 * p));
}

long double NormalTwoSidedQuantile(long double level) {
    if (level < 0.5L)
        return TimesSqrt2(InverseErf(level));
    return NormalUpperQuantile((1 - level) / 2);
}

long double IntervalQuantile(long double level) {
    thread_local long double keptLevel = 0.95L, z = NormalTwoSidedQuantile(0.95L);
    if (level != keptLevel) {
        z = NormalTwoSidedQuantile(level);
        keptLevel = level;
    }
    return z;
}
