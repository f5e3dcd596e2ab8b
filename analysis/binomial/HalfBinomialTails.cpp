#include "analysis/binomial/HalfBinomialTails.h"

#include "analysis/binomial/ExtendedPair.h"
#include "analysis/binomial/LogTwo.h"
#include "analysis/binomial/StirlingError.h"
#include "analysis/conditional/Negligible.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr long double InverseSqrtTwoPi = 0xcc42299ea1b28468p-65L;

// Below this ln P(k) the smaller tail, at most P(k) times some 2^17 terms'
// worth, lies below the normal range (e^-11355.5).
constexpr long double LogBelowTheRange = -11400;

// The rest of a sum whose terms fall by the ratio q < 1 or faster, after a
// term w, is below w q / (1 - q).
bool RestBelow(long double w, long double q, long double share, long double sum) {
    return w * q <= share * sum * (1 - q);
}

// 1 / (2j + 1) as pairs for the terms of the series below.
constexpr int PairTermsAtMost = 8;
const std::array<ExtendedPair, PairTermsAtMost> OddInverses = [] {
    std::array<ExtendedPair, PairTermsAtMost> inverses;
    for (int j = 0; j < PairTermsAtMost; ++j)
        inverses[j] = ExtendedPair{1, 0} / static_cast<long double>(2 * j + 1);
    return inverses;
}();

// weight ln(n / d) for integers 0 < n, d < 2^34 and weight < 2^33, as a
// pair within 2^-70 absolute or 2^-100 relative: n / d = 2^e y with y within
// [1/sqrt 2, sqrt 2], s = (y - 1) / (y + 1), an exact quotient of integers
// below 2^69, and ln y = 2 atanh s = 2 s (1 + s^2 / 3 + s^4 / 5 + ...),
// |s| <= 0.172: as pairs the first terms, as many as weight 2 s times the
// rest could reach 2^-8 (at most 8 where the product lies in the normal
// range), the rest in extended precision.
ExtendedPair WeightedLogOfQuotient(std::int64_t weight, std::int64_t n, std::int64_t d) {
    int e = 0;
    const long double f = std::frexp(static_cast<long double>(n) / static_cast<long double>(d), &e);
    if (f < 0.70710678118654752440L)
        --e;
    __int128 N = n, D = d;
    (e >= 0 ? D : N) <<= (e >= 0 ? e : -e);
    const ExtendedPair s = PairOf(N - D) / PairOf(N + D), s2 = s * s;
    const long double W = static_cast<long double>(weight);
    int pairTerms = 1;
    for (long double reach = 2 * W * std::fabs(s.hi) * s2.hi;
         reach > 0x1p-8L && pairTerms < PairTermsAtMost; reach *= s2.hi)
        ++pairTerms;
    long double tail = 0, power = 1;
    for (int j = pairTerms; power > 0x1p-70L; ++j, power *= s2.hi)
        tail = tail + power / (2 * j + 1);
    ExtendedPair series{tail, 0};
    for (int j = pairTerms; j-- > 0;)
        series = series * s2 + OddInverses[j];
    const long double E = static_cast<long double>(e);
    return (ExtendedPair{E * LogTwoHigh, 0} + (ExtendedPair{E * LogTwoLow, 0} + s * series * 2)) *
           W;
}

// P(k) = 2^exponent mantissa for 0 <= k <= m / 2, the mantissa e^r times
// the square-root factor (1 and -m, or below, at k = 0); both 0 where
// ln P(k) lies below LogBelowTheRange.
struct ScaledProbability {
    long double mantissa = 0;
    int exponent = 0;
};

ScaledProbability HalfBinomialProbability(std::int64_t k, std::int64_t m) {
    if (k == 0)
        return {1, static_cast<int>(-std::min<std::int64_t>(m, 20000))};
    const std::int64_t rest = m - k;
    const ExtendedPair deviance =
        WeightedLogOfQuotient(k, 2 * k, m) + WeightedLogOfQuotient(rest, 2 * rest, m);
    const long double stirling = StirlingError(m) - StirlingError(k) - StirlingError(rest);
    const ExtendedPair logP = ExtendedPair{stirling, 0} - deviance;
    if (!(logP.hi > LogBelowTheRange))
        return {};
    const long double n = std::rint(logP.hi / LogTwoHigh);
    const long double r = ((logP.hi - n * LogTwoHigh) - n * LogTwoLow) + logP.lo;
    // k (m - k) <= m^2 / 4 < 2^62: exact.
    const long double spread =
        std::sqrt(static_cast<long double>(m) / static_cast<long double>(k * rest));
    return {ExtendedExp(r) * (spread * InverseSqrtTwoPi), static_cast<int>(n)};
}

// The sum of P(i) / P(k) over i = 0 ... k for 0 <= k <= m / 2, whose ratios
// i / (m - i + 1) fall from q = k / (m - k + 1) < 1 downward, until the rest
// lies below WindowRestShare of it. Each step of a walk in extended
// precision rounds the ratio and the weight, 2^-64 of the weight, so the
// sum errs by 2^-64 times the mean distance of its terms from k, q / (1 - q)
// at most, and by a unit for its additions, which are compensated (Kahan).
// Where q / (1 - q) would pass 16, near the mean, the walk keeps the
// weights and the sum as pairs as long as the rest could reach 2^-24 of the
// sum: the weights walked in extended precision after that are too small
// to feel their errors.
ExtendedPair SumDownFrom(std::int64_t k, std::int64_t m) {
    const auto ratio = [m](std::int64_t i) {
        return static_cast<long double>(i) / static_cast<long double>(m - i + 1);
    };
    ExtendedPair w{1, 0}, sum{1, 0};
    std::int64_t i = k;
    if (i > 0 && ratio(i) > 16.0L / 17)
        for (; i > 0 && !RestBelow(w.hi, ratio(i), 0x1p-24L, sum.hi); --i) {
            w = w * static_cast<long double>(i) / static_cast<long double>(m - i + 1);
            sum = sum + w;
        }
    long double weight = w.hi, rest = 0, lost = 0;
    for (; i > 0; --i) {
        const long double q = ratio(i);
        if (RestBelow(weight, q, WindowRestShare, sum.hi))
            break;
        weight = weight * q;
        const long double term = weight - lost, next = rest + term;
        lost = (next - rest) - term;
        rest = next;
    }
    return sum + ExtendedPair{rest, -lost};
}

long double Scaled(const ExtendedPair& x, const ScaledProbability& p) {
    return std::ldexp((x * p.mantissa).hi, p.exponent);
}

} // namespace

HalfBinomialTails HalfBinomialTailsAbout(std::int64_t b, std::int64_t m) {
    const std::int64_t k = std::min(b, m - b);
    const ScaledProbability Pk = HalfBinomialProbability(k, m);
    HalfBinomialTails tails;
    if (Pk.mantissa == 0) {
        tails.smallerMidP = 0;
        (b == k ? tails.atMost : tails.atLeast) = 0;
        return tails;
    }
    const ExtendedPair sum = SumDownFrom(k, m);
    const long double smaller = Scaled(sum, Pk);
    // 1 - P(B <= k - 1): P(B <= k - 1) <= 1/2.
    const long double larger = 1 - Scaled(sum - ExtendedPair{1, 0}, Pk);
    tails.smallerMidP = Scaled(sum - ExtendedPair{0.5L, 0}, Pk);
    tails.atMost = b == k ? smaller : larger;
    tails.atLeast = b == k ? larger : smaller;
    return tails;
}
