#include "analysis/numeric/ChiSquare.h"

#include "analysis/numeric/Errors.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// e^v as ((2^f - 1) + 1) * 2^m with y = v * log2(e), m = y rounded to the
// nearest integer (ties to even) and f = y - m; exp2l evaluates 2^f for
// |f| <= 1/2 exactly as F2XM1 followed by + 1, and ldexpl scales exactly.
long double Exponential(long double v) {
    const long double y = v * std::numbers::log2e_v<long double>;
    const long double m = std::nearbyint(y);
    const long double f = y - m;
    // Below 2^-20000 every result is 0; the bound keeps the conversion defined.
    const int exponent = m < -20000 ? -20000 : static_cast<int>(m);
    return std::ldexp(std::exp2(f), exponent);
}

// ln(x / 2). Below twice the smallest normal value x / 2 is subnormal and
// can be rounded (to 0 for the smallest x, whose logarithm would be -inf);
// there the logarithm is formed from x itself.
long double LogHalf(long double x) {
    if (x / 2 < std::numeric_limits<long double>::min())
        return std::log(x) - std::numbers::ln2_v<long double>;
    return std::log(x / 2);
}

// ln Gamma(df/2 + 1), exactly as the sum of the logarithms of df/2, df/2 - 1,
// ... down to 1 or 1/2, and ln sqrt(pi) for odd df.
long double LogGammaOfHalfPlusOne(std::int32_t df) {
    long double G = (df & 1) ? std::log(std::numbers::pi_v<long double>) / 2 : 0;
    for (long double h = df / 2.0L; h > 0; h = h - 1)
        G = std::log(h) + G;
    return G;
}

// A sum whose terms stay normal settles within about 113 sqrt(df) + 12,400
// passes, 5.2 million for the largest df. Terms below the normal range can
// stop shrinking (t * x / k rounds back to t) and would add the same
// subnormal term for up to x passes more.
constexpr std::int64_t ChiSquareSeriesPassLimit = std::int64_t{1} << 23;

// The finite sums below take df / 2 passes; beyond, and where e^(-x/2) would
// leave the normal range, the upper tail is taken as the continued fraction.
constexpr std::int32_t MostDegreesOfFiniteSums = 10000;
constexpr long double LargestHalfOfFiniteSums = 11355; // e^-11355 is normal

// Q(df/2, y) for even df, e^-y (1 + y/1 (1 + y/2 (1 + ... (1 + y/(df/2 - 1))))):
// the Poisson tail, positive terms summed from the smallest, each factor
// rounded once, so the sum keeps a relative error of about df 2^-64.
long double EvenUpperTail(std::int32_t df, long double y) {
    long double sum = 1;
    for (std::int32_t j = df / 2 - 1; j >= 1; --j)
        sum = 1 + sum * (y / j);
    return ExtendedExp(-y) * sum;
}

// Q(df/2, y) for odd df, erfc(sqrt y) + 2 sqrt(y/pi) e^-y (1 + y/(3/2) (1 +
// y/(5/2) (...))): Q(s + 1, y) = Q(s, y) + y^s e^-y / Gamma(s + 1) from
// Q(1/2, y) = erfc(sqrt y). Where e^-y is small, erfc(sqrt y) is about
// 1/(2y) of the sum's first term, so the rounding of sqrt y, which moves it
// by y 2^-64 relative, moves the sum by less than 2^-65.
long double OddUpperTail(std::int32_t df, long double y) {
    long double sum = 1;
    for (std::int32_t j = (df - 1) / 2 - 1; j >= 1; --j)
        sum = 1 + sum * (y / (j + 0.5L));
    const long double first = 2 * std::sqrt(y / std::numbers::pi_v<long double>) * ExtendedExp(-y);
    return std::erfc(std::sqrt(y)) + first * sum;
}

// Q(s, y) = y^s e^-y / Gamma(s) times Legendre's continued fraction 1/(y + 1
// - s - 1 (1 - s)/(y + 3 - s - 2 (2 - s)/(y + 5 - s - ...))), evaluated by
// the modified Lentz method, for y >= s + 1, where it converges within
// about sqrt(s) terms. The leading factor is one exponential of its
// logarithm, whose rounding at the size of y or s ln y is its relative
// error.
long double ContinuedFractionUpperTail(std::int32_t df, long double x) {
    const long double s = df / 2.0L, y = x / 2;
    constexpr long double Tiny = std::numeric_limits<long double>::min() / 0x1p-64L;
    long double b = y + 1 - s;
    long double c = 1 / Tiny, d = 1 / b, h = d;
    for (std::int64_t i = 1; i < ChiSquareSeriesPassLimit; ++i) {
        const long double an = -i * (i - s);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1 / d;
        const long double ratio = d * c;
        h *= ratio;
        if (std::fabs(ratio - 1) <= std::numeric_limits<long double>::epsilon() / 2)
            break;
    }
    const long double G = df > 2 ? LogGammaOfHalfPlusOne(df - 2) : 0; // ln Gamma(s)
    return Exponential(((LogHalf(x) * s) - G) - y) * h;
}

// P(X > x) for df > 1, x > 0: the regularised upper incomplete gamma
// Q(df/2, x/2), never 1 - P, so that small tails keep their relative digits.
long double UpperTailOfSeveralDegrees(std::int32_t df, long double x) {
    const long double y = x / 2;
    if (df <= MostDegreesOfFiniteSums && y <= LargestHalfOfFiniteSums)
        return df % 2 == 0 ? EvenUpperTail(df, y) : OddUpperTail(df, y);
    // Below the mean plus 2 (df above 10,000 here) the upper probability is
    // near 1/2 or above, and 1 - P keeps its relative digits.
    if (y < df / 2.0L + 1)
        return 1 - ChiSquareCdf(df, x);
    return ContinuedFractionUpperTail(df, x);
}

} // namespace

long double ChiSquareCdf(std::int32_t df, long double x) {
    if (df < 1 || x < 0 || !std::isfinite(x))
        throw EInvalidOp();
    if (x == 0)
        return 0;

    const long double G = LogGammaOfHalfPlusOne(df);

    const long double v = ((LogHalf(x) * (df / 2.0L)) - G) - (x / 2);
    long double t = Exponential(v);
    // For x beyond the mean, a leading term below the normal range means an
    // upper tail below the extended range: the series would only sum noise.
    if (t < std::numeric_limits<long double>::min() && x > df)
        return 1;

    long double s = t;
    std::int64_t k = df;
    for (std::int64_t pass = 0; pass < ChiSquareSeriesPassLimit; ++pass) {
        const long double p = s;
        k += 2;
        t = (t * x) / k;
        s = s + t;
        if (s == p)
            break;
    }
    return s;
}

long double ChiSquareUpper(std::int32_t df, long double x) {
    if (df > 1) {
        if (x < 0 || !std::isfinite(x))
            throw EInvalidOp();
        return x == 0 ? 1 : std::clamp(UpperTailOfSeveralDegrees(df, x), 0.0L, 1.0L);
    }
    // A little above the median of one degree of freedom (0.454936...), the
    // lower probability is known to pass 1/2 without summing its series, whose
    // length grows with x.
    constexpr long double AboveMedianOfOneDegree = 0.4549365L;
    if (df == 1 && x > AboveMedianOfOneDegree && std::isfinite(x))
        return std::erfc(std::sqrt(x / 2));
    const long double lower = ChiSquareCdf(df, x);
    if (df == 1 && lower > 0.5L)
        return std::erfc(std::sqrt(x / 2));
    return std::clamp(1 - lower, 0.0L, 1.0L);
}
