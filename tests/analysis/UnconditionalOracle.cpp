/*
 * Decides exact unconditional tests in rational arithmetic. For each total s, ExactRegionShares
 * walks the tables with that total, compares each one's statistic with the observed table's and
 * adds up the conditional probabilities of those in the region. PolynomialMaximum takes these
 * shares, indexed by s, as the coefficients of a polynomial in the common proportion and finds its
 * largest value. Conditional supplies the distribution given the total, both to the regions and to
 * ExactFisherTail.
 */
#include "tests/analysis/UnconditionalOracle.h"

#include <algorithm>

namespace {

mpz_class Binomial(std::int64_t n, std::int64_t k) {
    mpz_class r;
    mpz_bin_uiui(r.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
    return r;
}

const mpq_class TieMargin = mpq_class(1) + mpq_class(1, 10000000000UL);

// The conditional probabilities of cell i given i + j = s.
struct Conditional {
    // The range of i that leaves both i and s - i possible: n1 = 3, n2 = 2 and s = 4 give 2 to 3,
    // with the probabilities 3/5 and 2/5. At does not check its argument, so callers must stay
    // within it.
    std::int64_t lo, hi;
    std::vector<mpq_class> p; // at i - lo

    Conditional(std::int64_t n1, std::int64_t n2, std::int64_t s)
        : lo(std::max<std::int64_t>(0, s - n2)), hi(std::min(n1, s)) {
        const mpz_class total = Binomial(n1 + n2, s);
        for (std::int64_t i = lo; i <= hi; ++i)
            p.emplace_back(Binomial(n1, i) * Binomial(n2, s - i), total);
        // A rational built from a numerator and a denominator is not reduced, and GMP's arithmetic
        // expects reduced operands.
        for (mpq_class& x : p)
            x.canonicalize();
    }
    const mpq_class& At(std::int64_t i) const { return p[static_cast<std::size_t>(i - lo)]; }
    mpq_class Lower(std::int64_t i) const {
        mpq_class sum = 0;
        for (std::int64_t k = lo; k <= i; ++k)
            sum += At(k);
        return sum;
    }
    mpq_class Upper(std::int64_t i) const {
        mpq_class sum = 0;
        for (std::int64_t k = i; k <= hi; ++k)
            sum += At(k);
        return sum;
    }
    mpq_class TwoSided(std::int64_t i) const {
        // The margin makes near-equal probabilities count as ties. For n1 = n2 = 2 and s = 2 the
        // probabilities are 1/6, 4/6, 1/6, so i = 0 gives 1/3.
        const mpq_class limit = At(i) * TieMargin;
        mpq_class sum = 0;
        for (const mpq_class& x : p)
            if (x <= limit)
                sum += x;
        return sum;
    }
};

// Z as its sign and its square, or infinite.
struct SignedSquare {
    int sign;
    bool infinite;
    mpq_class square;
};

SignedSquare Z(bool pooled, std::int64_t n1, std::int64_t n2, std::int64_t i, std::int64_t j) {
    const mpq_class p1(i, n1), p2(j, n2), difference = p1 - p2;
    const int sign = sgn(difference);
    // This has to precede the variance test: two equal proportions of 0 or 1 have zero variance as
    // well, and must give Z = 0 rather than infinity.
    if (sign == 0)
        return {0, false, 0};
    mpq_class variance;
    if (pooled) {
        const mpq_class p(i + j, n1 + n2);
        variance = p * (1 - p) * (mpq_class(1, n1) + mpq_class(1, n2));
    } else {
        variance = p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2;
    }
    if (variance == 0)
        return {sign, true, 0};
    // For 3 of 4 against 1 of 4 the difference is 1/2; the pooled variance 1/8 gives the square 2,
    // the unpooled 3/32 gives 8/3.
    return {sign, false, difference * difference / variance};
}

// |x| <= |y|.
bool MagnitudeAtMost(const SignedSquare& x, const SignedSquare& y) {
    // Testing y first makes two infinite values tie.
    if (y.infinite)
        return true;
    if (x.infinite)
        return false;
    return x.square <= y.square;
}

// x <= y.
bool AtMost(const SignedSquare& x, const SignedSquare& y) {
    if (x.sign != y.sign)
        return x.sign < y.sign;
    // Among negative values the larger magnitude is the smaller number, so the arguments swap: -3
    // <= -2 because 4 <= 9.
    return x.sign >= 0 ? MagnitudeAtMost(x, y) : MagnitudeAtMost(y, x);
}

} // namespace

std::vector<mpq_class> ExactRegionShares(UnconditionalRegion region, std::int64_t n1,
                                         std::int64_t n2, std::int64_t x1, std::int64_t x2) {
    using R = UnconditionalRegion;
    // The observed table always falls in its own region, since every comparison below admits
    // equality. Both group sizes must be positive, as Z divides by them whichever region is asked
    // for.
    const Conditional observed(n1, n2, x1 + x2);
    const mpq_class less = observed.Lower(x1) * TieMargin;
    const mpq_class greater = observed.Upper(x1) * TieMargin;
    // The margin enters twice here: inside TwoSided on the single probabilities, and again on
    // their sum.
    const mpq_class twoSided = observed.TwoSided(x1) * TieMargin;
    const bool pooled =
        region == R::BarnardTwoSided || region == R::BarnardLess || region == R::BarnardGreater;
    const SignedSquare z = Z(pooled, n1, n2, x1, x2);

    std::vector<mpq_class> h;
    for (std::int64_t s = 0; s <= n1 + n2; ++s) {
        const Conditional f(n1, n2, s);
        mpq_class share = 0;
        for (std::int64_t i = f.lo; i <= f.hi; ++i) {
            const SignedSquare zi = Z(pooled, n1, n2, i, s - i);
            bool within = false;
            switch (region) {
            case R::BoschlooLess:
                within = f.Lower(i) <= less;
                break;
            case R::BoschlooGreater:
                within = f.Upper(i) <= greater;
                break;
            case R::BoschlooTwoSided:
                within = f.TwoSided(i) <= twoSided;
                break;
            case R::BarnardLess:
            case R::UnpooledLess:
                within = AtMost(zi, z);
                break;
            case R::BarnardGreater:
            case R::UnpooledGreater:
                within = AtMost(z, zi);
                break;
            case R::BarnardTwoSided:
            case R::UnpooledTwoSided:
                within = MagnitudeAtMost(z, zi);
                break;
            }
            if (within)
                share += f.At(i);
        }
        h.push_back(share);
    }
    return h;
}

Real ToReal(const mpq_class& x) {
    Real r;
    mpfr_set_q(r.get(), x.get_mpq_t(), MPFR_RNDN);
    return r;
}

namespace {

// sum c_k pi^k (1 - pi)^(m - k), m = c.size() - 1, as (1 - pi)^m times a
// polynomial in pi / (1 - pi) by Horner's rule.
Real Bernstein(const std::vector<Real>& c, const Real& pi) {
    const Real q = Real(1.0L) - pi;
    // At pi = 1 the quotient pi / q does not exist, and only the last term of the sum is left.
    if (q.Sign() == 0)
        return c.back();
    const Real t = pi / q;
    Real sum = c.back(), scale(1.0L);
    for (std::size_t k = c.size() - 1; k-- > 0;) {
        sum = sum * t + c[k];
        scale = scale * q;
    }
    return sum * scale;
}

} // namespace

Real PolynomialMaximum(const std::vector<mpq_class>& h) {
    const std::int64_t n = static_cast<std::int64_t>(h.size()) - 1;
    std::vector<Real> value, slope;
    for (std::int64_t s = 0; s <= n; ++s) {
        mpq_class c = h[static_cast<std::size_t>(s)] * Binomial(n, s);
        value.push_back(ToReal(c));
        if (s < n) {
            // These are the derivative's coefficients without the common factor n, which cannot
            // change a sign. For h = 0, 1, 0 the polynomial is 2 pi (1 - pi), the slope 1 - 2 pi,
            // and the maximum 1/2 at pi = 1/2.
            mpq_class d = (h[static_cast<std::size_t>(s + 1)] - h[static_cast<std::size_t>(s)]) *
                          Binomial(n - 1, s);
            slope.push_back(ToReal(d));
        }
    }
    Real best = std::max(ToReal(h.front()), ToReal(h.back()),
                         [](const Real& x, const Real& y) { return x < y; });
    const auto consider = [&](const Real& pi) {
        const Real v = Bernstein(value, pi);
        if (best < v)
            best = v;
    };
    // A constant has no slope coefficients, and Bernstein needs at least one.
    if (n == 0)
        return best;
    const std::int64_t points = 16 * (n + 1);
    const Real step = Real(1.0L) / Real(points);
    Real previousPi(0.0L), previous = Bernstein(slope, previousPi);
    for (std::int64_t k = 1; k <= points; ++k) {
        const Real pi = Real(k) * step, d = Bernstein(slope, pi);
        consider(pi);
        // A zero at the previous point needs no bisection: that point was already considered, or
        // is the end pi = 0 covered by h.front().
        if (previous.Sign() * d.Sign() <= 0 && previous.Sign() != 0) {
            // Throughout the bisection lo keeps the sign of the slope at the previous point and hi
            // does not, so the root stays between them.
            Real lo = previousPi, hi = pi;
            for (int pass = 0; pass < 120; ++pass) {
                const Real mid = (lo + hi) * Real(0.5L);
                (Bernstein(slope, mid).Sign() == previous.Sign() ? lo : hi) = mid;
            }
            consider(lo);
            consider(hi);
        }
        previousPi = pi;
        previous = d;
    }
    return best;
}

mpq_class ExactFisherTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                          bool lower) {
    // No tie margin applies here. The table 0, 3 / 3, 0 gives the lower tail 1/20 and the upper
    // tail 1.
    const Conditional f(a + b, c + d, a + c);
    return lower ? f.Lower(a) : f.Upper(a);
}
