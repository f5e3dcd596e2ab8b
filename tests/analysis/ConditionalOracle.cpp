#include "tests/analysis/ConditionalOracle.h"

#include "tests/analysis/MpfrReal.h"

namespace {

Real Int(std::int64_t v) {
    return Real(v);
}

Real LogGammaOf(std::int64_t v) {
    Real r;
    mpfr_lngamma(r.get(), Int(v).get(), MPFR_RNDN);
    return r;
}
Real LogBinomial(std::int64_t n, std::int64_t k) {
    return LogGammaOf(n + 1) - LogGammaOf(k + 1) - LogGammaOf(n - k + 1);
}

// Terms of a sum past which the rest is dropped, relative to the sum so far.
const Real Dropped = Exp(Real(-160.0L)); // about 2^-230

struct Margins {
    std::int64_t a, row1, column1, n, lo, hi;
};

// The distribution of cell a at odds ratio e^t, by its own weights
// C(column1, i) C(n - column1, row1 - i) e^(i t) at 256 bits.
class Distribution {
public:
    Distribution(const Margins& m, const Real& t) : m_(m), t_(t), psi_(Exp(t)) {
        // The mode: the first i whose successor weighs no more.
        std::int64_t lo = m.lo, hi = m.hi;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            Real q;
            Ratio(q, mid, 1);
            if (mpfr_cmp_ui(q.get(), 1) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        mode_ = lo;
        if (mpfr_zero_p(t.get())) {
            // The sum of all weights is C(n, row1) (Vandermonde's identity);
            // the moment is not needed at t = 0.
            total_ = Exp(LogBinomial(m.n, m.row1) - LogWeight(mode_));
            return;
        }
        const RunSums up = Run(mode_, 1);
        total_ = up.sum;
        moment_ = up.moment;
        if (mode_ > m.lo) {
            const RunSums down = Run(mode_ - 1, -1);
            total_ = total_ + down.sum;
            moment_ = moment_ + down.moment;
        }
    }

    // w(i) over the sum of all weights.
    Real P(std::int64_t i) const { return Relative(i) / total_; }
    // P(X >= i) for step +1, P(X <= i) for step -1: summed directly on the
    // side away from the mode, else as the complement of the other tail.
    Real Tail(std::int64_t i, int step) const {
        if (step > 0 ? i > m_.hi : i < m_.lo)
            return Real(0.0L);
        if (step > 0 ? i >= mode_ : i <= mode_)
            return Run(i, step).sum / total_;
        return Real(1.0L) - Tail(i - step, -step);
    }
    // E[X] - a.
    Real Excess() const { return moment_ / total_; }

    // The sum of the P(i) not above P(a): on each side of the mode, from the
    // first i outward whose weight is not above w(a) (ties to 2^-200).
    Real TwoSided() const {
        const Real limit = LogWeight(m_.a) + Exp(Real(-138.0L));
        const auto atMost = [&](std::int64_t i) { return LogWeight(i) <= limit; };
        Real sum = Real(0.0L);
        // Up: the first i >= mode at or under the limit (hi + 1: none).
        std::int64_t under = m_.hi + 1, over = mode_ - 1;
        while (under - over > 1) {
            const std::int64_t mid = over + (under - over) / 2;
            (atMost(mid) ? under : over) = mid;
        }
        if (under <= m_.hi)
            sum = sum + Run(under, 1).sum;
        // Down: the last i < mode at or under the limit (lo - 1: none).
        under = m_.lo - 1, over = mode_;
        while (over - under > 1) {
            const std::int64_t mid = under + (over - under) / 2;
            (atMost(mid) ? under : over) = mid;
        }
        if (under >= m_.lo)
            sum = sum + Run(under, -1).sum;
        return sum / total_;
    }

private:
    struct RunSums {
        Real sum, moment; // sum of w(i) and of (i - a) w(i), over w(mode)
    };

    // q = w(i + step) / w(i); both products of cells are below 2^64.
    void Ratio(Real& q, std::int64_t i, int step) const {
        const auto b = static_cast<unsigned long>(m_.row1 - i);
        const auto c = static_cast<unsigned long>(m_.column1 - i);
        const auto d = static_cast<unsigned long>(m_.n - m_.row1 - m_.column1 + i);
        const auto cellA = static_cast<unsigned long>(i);
        const unsigned long numerator = step > 0 ? b * c : cellA * d;
        const unsigned long denominator = step > 0 ? (cellA + 1) * (d + 1) : (b + 1) * (c + 1);
        mpfr_set_ui(q.get(), numerator, MPFR_RNDN);
        mpfr_div_ui(q.get(), q.get(), denominator, MPFR_RNDN);
        (step > 0 ? mpfr_mul : mpfr_div)(q.get(), q.get(), psi_.get(), MPFR_RNDN);
    }
    Real LogWeight(std::int64_t i) const {
        return LogBinomial(m_.column1, i) + LogBinomial(m_.n - m_.column1, m_.row1 - i) +
               Int(i) * t_;
    }
    // w(i) / w(mode): by the ratios from the mode where that is short, else
    // by the log-gamma function.
    Real Relative(std::int64_t i) const {
        if (i > mode_ + 100000 || i < mode_ - 100000)
            return Exp(LogWeight(i) - LogWeight(mode_));
        Real w = Real(1.0L), q;
        for (std::int64_t k = mode_; k != i; k += i > mode_ ? 1 : -1) {
            Ratio(q, k, i > mode_ ? 1 : -1);
            mpfr_mul(w.get(), w.get(), q.get(), MPFR_RNDN);
        }
        return w;
    }

    // From i away from the mode to the end of the support, or until the rest
    // is negligible: the ratios q of consecutive weights fall away from the
    // mode, so the rest of the sum after a weight w at distance k from a is
    // below w (k + 1) / (1 - q)^2, which bounds the moment's rest as well.
    RunSums Run(std::int64_t i, int step) const {
        Real w = Relative(i), q, term, bound;
        RunSums s{w, Int(i - m_.a) * w};
        for (; step > 0 ? i < m_.hi : i > m_.lo; i += step) {
            Ratio(q, i, step);
            mpfr_mul(w.get(), w.get(), q.get(), MPFR_RNDN);
            mpfr_add(s.sum.get(), s.sum.get(), w.get(), MPFR_RNDN);
            const long k = static_cast<long>(i + step - m_.a);
            mpfr_mul_si(term.get(), w.get(), k, MPFR_RNDN);
            mpfr_add(s.moment.get(), s.moment.get(), term.get(), MPFR_RNDN);
            if (mpfr_cmp_ui(q.get(), 1) >= 0)
                continue;
            mpfr_ui_sub(bound.get(), 1, q.get(), MPFR_RNDN);
            mpfr_sqr(bound.get(), bound.get(), MPFR_RNDN);
            mpfr_mul(bound.get(), bound.get(), s.sum.get(), MPFR_RNDN);
            mpfr_mul(bound.get(), bound.get(), Dropped.get(), MPFR_RNDN);
            mpfr_mul_ui(term.get(), w.get(), static_cast<unsigned long>(k < 0 ? -k : k) + 1,
                        MPFR_RNDN);
            if (mpfr_less_p(term.get(), bound.get()))
                break;
        }
        return s;
    }

    Margins m_;
    Real t_, psi_;
    std::int64_t mode_ = 0;
    Real total_, moment_;
};

// The root in t of a function monotone in t: a bracket around start widened
// until it holds the root, then regula falsi with the Illinois modification
// until the bracket is narrower than 1e-22.
template <class F> Real Root(F f, const Real& start, bool rising) {
    const Real zero = Real(0.0L);
    Real width = Real(1.0L);
    Real lo = start - width, hi = start + width;
    Real fLo = f(lo), fHi = f(hi);
    while ((fLo < zero) != rising || (fHi < zero) == rising) {
        width = width * Real(2.0L);
        lo = start - width, hi = start + width;
        fLo = f(lo), fHi = f(hi);
    }
    const Real tolerance = Real(1e-22L);
    int lastMoved = 0; // -1: lo, +1: hi
    while (tolerance < hi - lo) {
        Real t = (lo * fHi - hi * fLo) / (fHi - fLo);
        if (!(lo < t && t < hi))
            t = (lo + hi) / Real(2.0L);
        const Real ft = f(t);
        if (mpfr_zero_p(ft.get()))
            return t;
        if ((ft < zero) == (fLo < zero)) {
            lo = t, fLo = ft;
            if (lastMoved == -1)
                fHi = fHi / Real(2.0L);
            lastMoved = -1;
        } else {
            hi = t, fHi = ft;
            if (lastMoved == 1)
                fLo = fLo / Real(2.0L);
            lastMoved = 1;
        }
    }
    return (lo + hi) / Real(2.0L);
}

MeasureValue Value(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

} // namespace

EffectMeasures ConditionalOracle(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                                 long double confidenceLevel) {
    // Weights such as 2^-4e9 of the largest tables need more than MPFR's
    // default exponent range.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Margins m{
        a, a + b, a + c, a + b + c + d, a > d ? a - d : 0, a + b < a + c ? a + b : a + c};
    EffectMeasures r;
    const Distribution X(m, Real(0.0L));
    r.fisher_two_sided = Value(X.TwoSided());
    r.fisher_one_sided = Value(X.Tail(a, a * d >= b * c ? 1 : -1));
    r.fisher_less = Value(X.Tail(a, -1));
    r.fisher_greater = Value(X.Tail(a, 1));
    const Real half = Real(0.5L);
    const Real midLess = X.Tail(a - 1, -1) + half * X.P(a);
    const Real midGreater = X.Tail(a + 1, 1) + half * X.P(a);
    r.midp_less = Value(midLess);
    r.midp_greater = Value(midGreater);
    const Real twiceSmaller = Real(2.0L) * (midLess < midGreater ? midLess : midGreater);
    r.midp_two_sided = Value(twiceSmaller < Real(1.0L) ? twiceSmaller : Real(1.0L));
    if (m.lo == m.hi)
        return r;

    const Real start = Log(Real(a + 0.5L) * Real(d + 0.5L) / (Real(b + 0.5L) * Real(c + 0.5L)));
    const Real tail = (Real(1.0L) - Real(confidenceLevel)) * half;
    const auto root = [&](auto f, bool rising) {
        return Value(
            Exp(Root([&](const Real& t) { return f(Distribution(m, t)); }, start, rising)));
    };
    const MeasureValue zero = MeasureValue::Of(0), infinite = MeasureValue::Infinite();
    const bool atLowest = a == m.lo, atHighest = a == m.hi;
    r.or_exact_lower =
        atLowest ? zero : root([&](const Distribution& x) { return x.Tail(a, 1) - tail; }, true);
    r.or_exact_upper =
        atHighest ? infinite
                  : root([&](const Distribution& x) { return x.Tail(a, -1) - tail; }, false);
    r.or_midp_lower =
        atLowest
            ? zero
            : root([&](const Distribution& x) { return x.Tail(a + 1, 1) + half * x.P(a) - tail; },
                   true);
    r.or_midp_upper =
        atHighest
            ? infinite
            : root([&](const Distribution& x) { return x.Tail(a - 1, -1) + half * x.P(a) - tail; },
                   false);
    r.or_mue =
        atLowest ? zero
        : atHighest
            ? infinite
            : root([&](const Distribution& x) { return x.Tail(a - 1, -1) + half * x.P(a) - half; },
                   false);
    r.or_cmle = atLowest    ? zero
                : atHighest ? infinite
                            : root([&](const Distribution& x) { return x.Excess(); }, true);
    return r;
}
