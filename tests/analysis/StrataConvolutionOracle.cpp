/*
 * Finds the distribution of the sum of the a cells over independent strata with fixed margins, by
 * convolving one stratum at a time. In both functions f[i] is the weight of the sum base + i, and
 * SumOfA locates the observed sum within it. ExactStrataTestAtOne uses whole-number weights at
 * odds ratio 1. StrataSumsOracle tilts the weights by the odds ratio exp(t) in MPFR, trims
 * negligible ends, and also returns the variance, the tails' slopes and the mean's excess over the
 * observed sum.
 */
#include "tests/analysis/StrataConvolutionOracle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// lo and hi bound cell a when the margins are fixed: the cells 3, 2, 1, 4 give row1 = 5, column1 =
// 4, lo = 0 and hi = 4. The declaration order matters, because n and hi are initialized from row1
// and column1.
struct Margins {
    std::int64_t a, row1, column1, n, lo, hi;
    explicit Margins(const Stratum& s)
        : a(s[0]), row1(std::int64_t{s[0]} + s[1]), column1(std::int64_t{s[0]} + s[2]),
          n(row1 + s[2] + s[3]), lo(std::max<std::int64_t>(0, std::int64_t{s[0]} - s[3])),
          hi(std::min(row1, column1)) {}
};

// The observed T and the smallest possible one.
std::int64_t SumOfA(std::span<const Stratum> strata) {
    // Only the observed sum is returned; the callers accumulate the smallest possible one in base.
    std::int64_t t = 0;
    for (const Stratum& s : strata)
        t += s[0];
    return t;
}

} // namespace

ExactStrataTest ExactStrataTestAtOne(std::span<const Stratum> strata) {
    // Before any stratum the sum is 0 with weight 1, which is the neutral start for the
    // convolution.
    std::vector<mpz_class> f{1};
    std::int64_t base = 0;
    for (const Stratum& s : strata) {
        const Margins m(s);
        if (m.n == 0)
            continue;
        // Supports of 3 and 4 values combine into 3 + 4 - 1 = 6 sums.
        std::vector<mpz_class> next(f.size() + static_cast<std::size_t>(m.hi - m.lo), 0);
        for (std::int64_t x = m.lo; x <= m.hi; ++x) {
            mpz_class left, right;
            mpz_bin_uiui(left.get_mpz_t(), static_cast<unsigned long>(m.column1),
                         static_cast<unsigned long>(x));
            mpz_bin_uiui(right.get_mpz_t(), static_cast<unsigned long>(m.n - m.column1),
                         static_cast<unsigned long>(m.row1 - x));
            const mpz_class w = left * right;
            for (std::size_t i = 0; i < f.size(); ++i)
                next[i + static_cast<std::size_t>(x - m.lo)] += f[i] * w;
        }
        f.swap(next);
        base += m.lo;
    }
    // Each a lies within its lo ... hi, so the index falls inside f; an empty stratum adds 0 to
    // both sums.
    const std::size_t anchor = static_cast<std::size_t>(SumOfA(strata) - base);
    mpz_class total = 0, less = 0, greater = 0, twoSided = 0;
    // f(u) <= f(t) (1 + 1e-10) exactly: 10^10 f(u) <= (10^10 + 1) f(t).
    const mpz_class scale = 10'000'000'000, limit = (scale + 1) * f[anchor];
    for (std::size_t u = 0; u < f.size(); ++u) {
        total += f[u];
        // The observed sum belongs to both tails, so less and greater together exceed total by
        // f[anchor].
        if (u <= anchor)
            less += f[u];
        if (u >= anchor)
            greater += f[u];
        if (scale * f[u] <= limit)
            twoSided += f[u];
    }
    return {mpq_class(less, total), mpq_class(greater, total), mpq_class(twoSided, total)};
}

StrataSumsAt StrataSumsOracle(std::span<const Stratum> strata, const Real& t) {
    // The weights can span a huge range of magnitudes, so the exponent range is opened fully
    // before any are computed.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Real psi = Exp(t);
    // Drops the ends of w below 2^-200 of its largest (the weights are
    // log-concave: what is kept is one run).
    const auto trim = [](std::vector<Real>& w, std::int64_t& base) {
        Real largest = w[0];
        for (const Real& x : w)
            if (largest < x)
                largest = x;
        Real floor;
        mpfr_mul_2si(floor.get(), largest.get(), -200, MPFR_RNDN);
        std::size_t first = 0, last = w.size() - 1;
        // Both scans stop at the largest weight at the latest, so they need no bounds check.
        while (w[first] < floor)
            ++first;
        while (w[last] < floor)
            --last;
        w = std::vector<Real>(w.begin() + static_cast<std::ptrdiff_t>(first),
                              w.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        // Only entries dropped at the front move the sum that index 0 stands for.
        base += static_cast<std::int64_t>(first);
    };
    std::vector<Real> f{Real(1.0L)};
    std::int64_t base = 0;
    for (const Stratum& s : strata) {
        const Margins m(s);
        if (m.n == 0)
            continue;
        // w(x + 1) = w(x) (column1 - x) (row1 - x) / ((x + 1) (d + 1)) psi.
        std::vector<Real> w(static_cast<std::size_t>(m.hi - m.lo + 1));
        // Weights are needed only up to a common factor, which cancels in the division by total.
        // With row1 = 5, column1 = 4, n = 10 and psi = 1, the next weight is 4 * 5 / (1 * 2) = 10.
        w[0] = Real(1.0L);
        for (std::int64_t x = m.lo; x < m.hi; ++x) {
            Real& v = w[static_cast<std::size_t>(x - m.lo + 1)];
            mpfr_mul_ui(v.get(), w[static_cast<std::size_t>(x - m.lo)].get(),
                        static_cast<unsigned long>(m.column1 - x), MPFR_RNDN);
            mpfr_mul_ui(v.get(), v.get(), static_cast<unsigned long>(m.row1 - x), MPFR_RNDN);
            mpfr_div_ui(v.get(), v.get(), static_cast<unsigned long>(x + 1), MPFR_RNDN);
            mpfr_div_ui(v.get(), v.get(),
                        static_cast<unsigned long>(m.n - m.row1 - m.column1 + x + 1), MPFR_RNDN);
            mpfr_mul(v.get(), v.get(), psi.get(), MPFR_RNDN);
        }
        std::int64_t lo = m.lo;
        trim(w, lo);
        // The products accumulate into next, which relies on a default Real being 0, as do total
        // and mean below.
        std::vector<Real> next(f.size() + w.size() - 1);
        for (std::size_t j = 0; j < w.size(); ++j)
            for (std::size_t i = 0; i < f.size(); ++i)
                mpfr_fma(next[i + j].get(), f[i].get(), w[j].get(), next[i + j].get(), MPFR_RNDN);
        f.swap(next);
        base += lo;
        // Trimming after each stratum as well keeps f from growing with tails too small to matter.
        trim(f, base);
    }
    const std::int64_t anchor = SumOfA(strata);
    Real total, mean;
    for (std::size_t i = 0; i < f.size(); ++i) {
        total = total + f[i];
        mean = mean + Real(base + static_cast<std::int64_t>(i)) * f[i];
    }
    mean = mean / total;
    const std::int64_t at = anchor - base;
    // The observed sum may have been trimmed away when it lies far in a tail. Its weight then
    // counts as 0, and the comparisons of u with anchor still put the kept weights on the right
    // side.
    const Real atAnchor = at >= 0 && at < static_cast<std::int64_t>(f.size())
                              ? f[static_cast<std::size_t>(at)]
                              : Real(0.0L);
    const Real limit = atAnchor * (Real(1.0L) + Real(1e-10L));
    StrataSumsAt r;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const std::int64_t u = base + static_cast<std::int64_t>(i);
        // p is proportional to a constant times exp(t u), so its derivative in t is (u - mean) p.
        // Summing d * p over a tail therefore gives that tail's slope.
        const Real p = f[i] / total, d = Real(u) - mean;
        if (u <= anchor)
            r.less = r.less + p, r.lessSlope = r.lessSlope + d * p;
        if (u >= anchor)
            r.greater = r.greater + p, r.greaterSlope = r.greaterSlope + d * p;
        if (f[i] <= limit)
            r.twoSided = r.twoSided + p;
        r.variance = r.variance + d * d * p;
    }
    // This is 0 where the expected sum equals the observed one, and its derivative in t is the
    // variance.
    r.excess = mean - Real(anchor);
    return r;
}
