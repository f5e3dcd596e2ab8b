#include "tests/analysis/BinomialOracle.h"

#include "tests/analysis/MpfrReal.h"

#include <algorithm>
#include <cmath>
#include <gmpxx.h>
#include <vector>

namespace {

// Up to this many trials every term of a tail is summed.
constexpr std::int64_t WholeSums = 4096;

// A tail's rest that is left out, relative to its sum: about 2^-230.
const Real Dropped = Exp(Real(-160.0L));

const Real One(1.0L), Half(0.5L);

Real LogGammaOf(std::int64_t v) {
    Real r;
    mpfr_lngamma(r.get(), Real(v).get(), MPFR_RNDN);
    return r;
}

Real FromInteger(const mpz_class& z) {
    Real r;
    mpfr_set_z(r.get(), z.get_mpz_t(), MPFR_RNDN);
    return r;
}

class Binomial {
public:
    Binomial(std::int64_t m, const Real& t) : m_(m), odds_(Exp(t)), atZero_(t.Sign() == 0) {
        Real logOnePlusOdds;
        mpfr_log1p(logOnePlusOdds.get(), odds_.get(), MPFR_RNDN);
        logP_ = t - logOnePlusOdds;
        logQ_ = Real(0.0L) - logOnePlusOdds;
        p_ = Exp(logP_);
        q_ = Exp(logQ_);
        Real top = Real(m + 1) * p_;
        mpfr_floor(top.get(), top.get());
        mode_ = std::min<std::int64_t>(m, mpfr_get_sj(top.get(), MPFR_RNDN));
        if (m <= WholeSums)
            FormTerms();
    }

    const Real& p() const { return p_; }
    const Real& q() const { return q_; }

    Real P(std::int64_t i) const {
        if (i < 0 || i > m_)
            return Real(0.0L);
        if (m_ <= WholeSums)
            return terms_[i];
        return Exp(LogGammaOf(m_ + 1) - LogGammaOf(i + 1) - LogGammaOf(m_ - i + 1) +
                   Real(i) * logP_ + Real(m_ - i) * logQ_);
    }

    // P(X >= i) and P(X <= i): summed from i on where the terms fall from i
    // outward, else as the complement of the other tail.
    Real AtLeast(std::int64_t i) const {
        if (i <= 0)
            return One;
        if (i > m_)
            return Real(0.0L);
        if (m_ <= WholeSums)
            return WholeSum(i, m_);
        return i >= mode_ ? Run(i, 1) : One - Run(i - 1, -1);
    }
    Real AtMost(std::int64_t i) const {
        if (i >= m_)
            return One;
        if (i < 0)
            return Real(0.0L);
        if (m_ <= WholeSums)
            return WholeSum(0, i);
        return i <= mode_ ? Run(i, -1) : One - Run(i + 1, 1);
    }

private:
    // Every term from exact binomial coefficients; at t = 0, C(m, i) / 2^m,
    // whose sums are formed exactly as integers first (sums_).
    void FormTerms() {
        mpz_class coefficient = 1;
        Real power;
        for (std::int64_t i = 0; i <= m_; ++i) {
            coefficients_.push_back(coefficient);
            Real term = FromInteger(coefficient);
            if (atZero_) {
                mpfr_div_2ui(term.get(), term.get(), static_cast<unsigned long>(m_), MPFR_RNDN);
            } else {
                mpfr_pow_ui(power.get(), p_.get(), static_cast<unsigned long>(i), MPFR_RNDN);
                term = term * power;
                mpfr_pow_ui(power.get(), q_.get(), static_cast<unsigned long>(m_ - i), MPFR_RNDN);
                term = term * power;
            }
            terms_.push_back(term);
            coefficient *= static_cast<unsigned long>(m_ - i);
            mpz_divexact_ui(coefficient.get_mpz_t(), coefficient.get_mpz_t(),
                            static_cast<unsigned long>(i + 1));
        }
    }
    Real WholeSum(std::int64_t from, std::int64_t to) const {
        if (atZero_) {
            mpz_class sum = 0;
            for (std::int64_t i = from; i <= to; ++i)
                sum += coefficients_[i];
            Real r = FromInteger(sum);
            mpfr_div_2ui(r.get(), r.get(), static_cast<unsigned long>(m_), MPFR_RNDN);
            return r;
        }
        Real sum(0.0L);
        for (std::int64_t i = from; i <= to; ++i)
            sum = sum + terms_[i];
        return sum;
    }

    // The terms from i outward in the direction step, where they fall: the
    // ratios of consecutive terms then fall too, so the rest after a term w
    // whose next ratio is r < 1 is below w r / (1 - r). The bound is tested
    // every 64 terms.
    Real Run(std::int64_t i, int step) const {
        Real w = P(i), sum = w, r, bound;
        for (std::int64_t j = i; step > 0 ? j < m_ : j > 0; j += step) {
            if ((j - i) % 64 == 0) {
                Ratio(r, j, step);
                if (r < One) {
                    bound = w * r / (One - r);
                    if (bound < Dropped * sum)
                        break;
                }
            }
            const auto up = static_cast<unsigned long>(step > 0 ? m_ - j : j);
            const auto down = static_cast<unsigned long>(step > 0 ? j + 1 : m_ - j + 1);
            mpfr_mul_ui(w.get(), w.get(), up, MPFR_RNDN);
            mpfr_div_ui(w.get(), w.get(), down, MPFR_RNDN);
            (step > 0 ? mpfr_mul : mpfr_div)(w.get(), w.get(), odds_.get(), MPFR_RNDN);
            mpfr_add(sum.get(), sum.get(), w.get(), MPFR_RNDN);
        }
        return sum;
    }
    // The ratio of the term at j + step to the one at j.
    void Ratio(Real& r, std::int64_t j, int step) const {
        const auto up = static_cast<unsigned long>(step > 0 ? m_ - j : j);
        const auto down = static_cast<unsigned long>(step > 0 ? j + 1 : m_ - j + 1);
        mpfr_set_ui(r.get(), up, MPFR_RNDN);
        mpfr_div_ui(r.get(), r.get(), down, MPFR_RNDN);
        (step > 0 ? mpfr_mul : mpfr_div)(r.get(), r.get(), odds_.get(), MPFR_RNDN);
    }

    std::int64_t m_;
    Real odds_, logP_, logQ_, p_, q_;
    bool atZero_;
    std::int64_t mode_ = 0;
    std::vector<mpz_class> coefficients_;
    std::vector<Real> terms_;
};

// A tail of Bin(m, p) at t with its derivative in t: with dp/dt = p q,
// d/dt P(X >= x) = x q P(x), d/dt P(X <= x) = -(m - x) p P(x) and
// d/dt P(x) = (x - m p) P(x).
struct Tail {
    Real value, slope;
};

enum class Which { AtLeast, AtMost, MidAbove, MidBelow };

Tail TailAt(Which which, std::int64_t x, std::int64_t m, const Real& t) {
    const Binomial X(m, t);
    const Real Px = X.P(x), X1(x), Xm(m - x);
    const Real drift = (X1 - Real(m) * X.p()) * Px;
    switch (which) {
    case Which::AtLeast:
        return {X.AtLeast(x), X1 * X.q() * Px};
    case Which::AtMost:
        return {X.AtMost(x), Real(0.0L) - Xm * X.p() * Px};
    case Which::MidAbove:
        return {X.AtLeast(x + 1) + Half * Px, Xm * X.p() * Px + Half * drift};
    case Which::MidBelow:
        return {X.AtMost(x - 1) + Half * Px, Half * drift - X1 * X.q() * Px};
    }
    return {};
}

// The t where the tail reaches the target: Newton's method on ln(tail) -
// ln(target), kept inside the bracket of the points seen, bisection where a
// step would leave it; until a step is below 1e-40 (1 + |t|).
Real Root(Which which, std::int64_t x, std::int64_t m, const Real& target, double start,
          bool rising) {
    Real lo(-12000.0L), hi(12000.0L), t(static_cast<long double>(start));
    const Real logTarget = Log(target), tolerance(1e-40L);
    for (int iteration = 0; iteration < 400; ++iteration) {
        const Tail f = TailAt(which, x, m, t);
        const Real g = Log(f.value) - logTarget;
        if (g.Sign() == 0)
            return t;
        ((g.Sign() < 0) == rising ? lo : hi) = t;
        const Real step = Real(0.0L) - g * f.value / f.slope;
        Real size = step;
        mpfr_abs(size.get(), size.get(), MPFR_RNDN);
        Real scale = t;
        mpfr_abs(scale.get(), scale.get(), MPFR_RNDN);
        if (size < tolerance * (One + scale))
            return t + step;
        Real next = t + step;
        if (!(lo < next && next < hi) || mpfr_nan_p(next.get()))
            next = (lo + hi) * Half;
        t = next;
    }
    return t;
}

MeasureValue Of(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

// The normal limit of the log odds, a starting point only, with z by
// bisection in double precision.
double Start(std::int64_t x, std::int64_t m, long double level, int side) {
    const double tail = static_cast<double>(1 - level) / 2;
    double lo = 0, hi = 40;
    for (int i = 0; i < 60; ++i)
        (std::erfc((lo + hi) / 2 / std::sqrt(2.0)) / 2 > tail ? lo : hi) = (lo + hi) / 2;
    const double successes = x + side * 0.5, failures = m - successes;
    return std::log(successes / failures) + side * lo * std::sqrt(1 / successes + 1 / failures);
}

ReferenceLimits Limits(std::int64_t x, std::int64_t m, long double level, bool midP) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Real target = (One - Real(level)) * Half;
    ReferenceLimits r{MeasureValue::Of(0), MeasureValue::Of(1), MeasureValue::Of(0),
                      MeasureValue::Infinite()};
    const auto set = [](const Real& t, MeasureValue& proportion, MeasureValue& odds) {
        const Real e = Exp(t);
        proportion = Of(e / (One + e));
        odds = Of(e);
    };
    if (x > 0)
        set(Root(midP ? Which::MidAbove : Which::AtLeast, x, m, target, Start(x, m, level, -1),
                 true),
            r.lowerProportion, r.lowerOdds);
    if (x < m)
        set(Root(midP ? Which::MidBelow : Which::AtMost, x, m, target, Start(x, m, level, 1),
                 false),
            r.upperProportion, r.upperOdds);
    return r;
}

} // namespace

ReferenceTails ReferenceBinomialTails(std::int64_t x, std::int64_t m, long double t) {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Binomial X(m, Real(t));
    return {X.AtMost(x - 1).Nearest(), X.P(x).Nearest(), X.AtLeast(x + 1).Nearest()};
}

ReferenceLimits ReferenceExactLimits(std::int64_t x, std::int64_t m, long double level) {
    return Limits(x, m, level, false);
}

ReferenceLimits ReferenceMidPLimits(std::int64_t x, std::int64_t m, long double level) {
    return Limits(x, m, level, true);
}
