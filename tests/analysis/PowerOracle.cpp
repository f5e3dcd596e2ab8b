/*
 * Adds up the probabilities of those outcomes of two independent binomial samples that a test
 * rejects. ReferencePower groups the outcomes by their total s, builds the hypergeometric
 * distribution for that total, turns it into a p-value for each table and adds the table's
 * binomial probability when the p-value is small enough. PowerOverTables does the same sum but
 * leaves the decision to its caller. Arithmetic stays in GMP rationals except for the chi-square
 * probabilities, which pass through Real.
 */
#include "tests/analysis/PowerOracle.h"

#include "tests/analysis/MpfrReal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Needs 0 <= k <= n: a negative argument would wrap in the unsigned casts. The loop bounds of the
// callers keep to this.
mpz_class Binomial(std::int64_t n, std::int64_t k) {
    mpz_class c;
    mpz_bin_uiui(c.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    return c;
}

// For k = 0 the result is 1 even if x is 0, so p = 0 puts the whole probability on a count of 0.
mpq_class Power(const mpq_class& x, std::int64_t k) {
    mpq_class r = 1;
    for (std::int64_t i = 0; i < k; ++i)
        r *= x;
    return r;
}

// Bin(i; n, p) for i = 0 ... n.
std::vector<mpq_class> BinomialProbabilities(std::int64_t n, const mpq_class& p) {
    std::vector<mpq_class> probability;
    for (std::int64_t i = 0; i <= n; ++i)
        probability.push_back(mpq_class(Binomial(n, i)) * Power(p, i) * Power(1 - p, n - i));
    return probability;
}

Real RealOf(const mpq_class& x) {
    Real r;
    mpfr_set_q(r.get(), x.get_mpq_t(), MPFR_RNDN);
    return r;
}

// Relative to alpha, which therefore must not be 0.
double Distance(const mpq_class& p, const mpq_class& alpha) {
    const mpq_class d = abs(p - alpha) / alpha;
    return d.get_d();
}

} // namespace

// The fraction lies in [0.5, 1), so 2^64 times it is a whole number for a 64-bit significand. For
// x = 0.5 the fraction is 0.5 and the exponent 0: 2^63 / 2^64 = 1/2.
mpq_class ExactRational(long double x) {
    int exponent = 0;
    const long double fraction = std::frexp(x, &exponent);
    mpq_class v(static_cast<unsigned long>(std::ldexp(std::fabs(fraction), 64)));
    if (exponent >= 64)
        v *= mpq_class(mpz_class(1) << (exponent - 64));
    else
        v /= mpq_class(mpz_class(1) << (64 - exponent));
    return x < 0 ? mpq_class(-v) : v;
}

mpq_class PowerOverTables(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                          const std::function<bool(std::int64_t, std::int64_t)>& rejected) {
    const std::vector<mpq_class> first = BinomialProbabilities(n1, ExactRational(p1));
    const std::vector<mpq_class> second = BinomialProbabilities(n2, ExactRational(p2));
    mpq_class power = 0;
    for (std::int64_t i = 0; i <= n1; ++i)
        for (std::int64_t j = 0; j <= n2; ++j)
            if (rejected(i, j))
                power += first[i] * second[j];
    return power;
}

ReferencePowerResult ReferencePower(PowerTest test, long double alphaValue, long double p1,
                                    long double p2, std::int64_t n1, std::int64_t n2) {
    const mpq_class alpha = ExactRational(alphaValue);
    const Real alphaReal(alphaValue);
    const std::vector<mpq_class> first = BinomialProbabilities(n1, ExactRational(p1));
    const std::vector<mpq_class> second = BinomialProbabilities(n2, ExactRational(p2));
    const std::int64_t n = n1 + n2;
    // A table more probable than the observed one by up to one part in 10^10 still counts towards
    // Fisher's two-sided sum.
    const mpq_class margin = 1 + mpq_class(1, 10000000000);

    ReferencePowerResult result{0, std::numeric_limits<double>::infinity()};
    for (std::int64_t s = 0; s <= n; ++s) {
        // The counts k that leave s - k within 0 ... n2. With n1 = 3, n2 = 2 and s = 4, k runs
        // from 2 to 3.
        const std::int64_t lo = std::max<std::int64_t>(0, s - n2), hi = std::min(n1, s);
        // Indexed by k itself, not by k - lo, so the entries outside lo ... hi exist and stay 0.
        std::vector<mpq_class> hyper(static_cast<std::size_t>(n1 + 1), 0);
        for (std::int64_t k = lo; k <= hi; ++k)
            hyper[k] = mpq_class(Binomial(n1, k) * Binomial(n2, s - k), Binomial(n, s));
        const auto sum = [&](auto include) {
            mpq_class total = 0;
            for (std::int64_t k = lo; k <= hi; ++k)
                if (include(k))
                    total += hyper[k];
            return total;
        };
        for (std::int64_t i = lo; i <= hi; ++i) {
            bool rejected = false;
            if (test == PowerTest::ChiSquare || test == PowerTest::Yates) {
                // The statistic's denominator has the factor s (n - s). These tables are never
                // rejected and do not affect nearestToLevel.
                if (s == 0 || s == n)
                    continue;
                // This equals ad - bc of the table. For 3 of 5 against 1 of 5 it is 3 * 10 - 5 * 4
                // = 10, so x = 100 * 10 / (25 * 24) = 1.67; Yates lowers d by n / 2 to 5 and x to
                // 0.42.
                mpq_class d = mpq_class(i * n - n1 * s);
                if (test == PowerTest::Yates)
                    d = std::max(mpq_class(0), mpq_class(abs(d) - mpq_class(n, 2)));
                const mpq_class x = d * d * n / (mpq_class(n1 * n2) * (s * (n - s)));
                const Real p = Erfc(Sqrt(RealOf(x / 2)));
                rejected = p <= alphaReal;
                const Real distance = Apply<mpfr_abs>(p - alphaReal) / alphaReal;
                result.nearestToLevel =
                    std::min(result.nearestToLevel, static_cast<double>(distance.Nearest()));
            } else {
                mpq_class p;
                switch (test) {
                case PowerTest::Fisher:
                    p = sum([&](std::int64_t k) { return hyper[k] <= hyper[i] * margin; });
                    break;
                case PowerTest::FisherGreater:
                    p = sum([&](std::int64_t k) { return k >= i; });
                    break;
                case PowerTest::FisherLess:
                    p = sum([&](std::int64_t k) { return k <= i; });
                    break;
                default: {
                    // The mid-p value doubles the smaller tail, with only half of the observed
                    // table's probability counted in it.
                    const mpq_class below = sum([&](std::int64_t k) { return k < i; });
                    const mpq_class above = sum([&](std::int64_t k) { return k > i; });
                    p = 2 * (std::min(below, above) + hyper[i] / 2);
                    if (p > 1)
                        p = 1;
                }
                }
                // Equality rejects, and the comparison is between rationals, so no rounding
                // decides it.
                rejected = p <= alpha;
                result.nearestToLevel = std::min(result.nearestToLevel, Distance(p, alpha));
            }
            // Given s, the first count i fixes the second as s - i, so each table is visited once
            // over the two loops.
            if (rejected)
                result.power += first[i] * second[s - i];
        }
    }
    return result;
}
