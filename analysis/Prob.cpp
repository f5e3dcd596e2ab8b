#include "analysis/Prob.h"

#include "analysis/Errors.h"
#include "analysis/FisherProbabilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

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

// A sum whose terms stay normal settles within about 113 sqrt(df) + 12,400
// passes, 5.2 million for the largest df. Terms below the normal range can
// stop shrinking (t * x / k rounds back to t) and would add the same
// subnormal term for up to x passes more.
constexpr std::int64_t ChiSquareSeriesPassLimit = std::int64_t{1} << 23;

} // namespace

long double ChiSquareCdf(std::int32_t df, long double x) {
    if (df < 1 || x < 0 || !std::isfinite(x))
        throw EInvalidOp();
    if (x == 0)
        return 0;

    // G = ln Gamma(df/2 + 1)
    long double G = (df & 1) ? std::log(std::numbers::pi_v<long double>) / 2 : 0;
    for (long double h = df / 2.0L; h > 0; h = h - 1)
        G = std::log(h) + G;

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
    // A little above the median of one degree of freedom (0.454936...), the
    // lower probability is known to pass 1/2 without summing its series, whose
    // length grows with x (about 100 us at x = 22,700).
    constexpr long double AboveMedianOfOneDegree = 0.4549365L;
    if (df == 1 && x > AboveMedianOfOneDegree && std::isfinite(x))
        return std::erfc(std::sqrt(x / 2));
    const long double lower = ChiSquareCdf(df, x);
    if (df == 1 && lower > 0.5L)
        return std::erfc(std::sqrt(x / 2));
    return std::clamp(1 - lower, 0.0L, 1.0L);
}

namespace {

// Relative margin for the two-sided test P(i) <= P(a): tables whose
// probability equals P(a) in exact arithmetic may come out a few units in the
// last place apart, since they are formed by different operation sequences.
constexpr long double TieMargin = 1 + 1e-10L;

// Up to this many passes the probabilities are formed by running products,
// the long-standing method, so that the results for small tables stay the
// same to the last bit. Beyond it, or where the products overflow, they are
// formed by ratios from the mode, whose work grows only with the range of
// cell a and whose rounding error does not grow with the counts. The rounding
// error of the products grows with the length of their loops: within this
// limit it stays below about 4e-18, while loops of tens of thousands of
// passes reach 2e-16 and change the 15th digit of about one such table in
// seventy.
constexpr std::int64_t FisherProductPassLimit = 4000;

} // namespace

long double FisherExact(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        bool oneSided) {
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return -1;
    const FisherMargins m(a, b, c, d);
    if (m.hi > FisherTableCapacity)
        return -1;

    std::optional<std::vector<long double>> products;
    if (m.ProductPasses() <= FisherProductPassLimit)
        products = ProbabilitiesByProducts(m);
    // P[i - lo] is the probability of the table whose cell a is i.
    const std::vector<long double> P = products ? std::move(*products) : ProbabilitiesByRatios(m);

    long double s = 0;
    if (!oneSided) {
        const long double limit = P[a - m.lo] * TieMargin;
        for (const long double p : P)
            if (p <= limit)
                s = s + p;
    } else {
        const long double delta = (a * 1.0L) * d - (b * 1.0L) * c;
        const std::int64_t from = delta >= 0 ? a : m.lo;
        const std::int64_t to = delta >= 0 ? m.hi : a;
        for (std::int64_t i = from; i <= to; ++i)
            s = s + P[i - m.lo];
    }
    // Rounding can put the sum a unit in the last place above 1.
    return std::min(s, 1.0L);
}
