/*
 * Builds reference values for the measures of a set of 2x2 strata. One pass over the non-empty
 * strata gathers exact rational sums, from which the pooled odds ratio, risk ratio, risk
 * difference and the one-degree chi-square tests follow. The homogeneity statistic needs a second
 * pass, because it fits each informative stratum to the odds ratio R / S that the first pass
 * yields. A measure that cannot be formed is left as the result's default.
 */
#include "tests/analysis/StratifiedReference.h"

#include "tests/analysis/ClosedFormReference.h"
#include "tests/analysis/MpfrReal.h"

#include <gmpxx.h>
#include <vector>

namespace {

const Real Zero(0.0L), One(1.0L), Two(2.0L);

Real ToReal(const mpq_class& q) {
    Real r;
    mpfr_set_q(r.get(), q.get_mpq_t(), MPFR_RNDN);
    return r;
}

MeasureValue Of(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

MeasureValue Of(const mpq_class& q) {
    return Of(ToReal(q));
}

// P(X > x) for chi-square of df degrees of freedom: erfc(sqrt(x/2)) for one,
// Gamma(df/2, x/2) / Gamma(df/2) for more; beyond x = 40,000 (df below 20
// here) the probability is far below the extended range.
MeasureValue ChiSquareP(const Real& x, long df) {
    if (df == 1)
        return Of(Erfc(Sqrt(x / Two)));
    if (Real(40000.0L) < x)
        return MeasureValue::Of(0);
    const Real s = Real(static_cast<std::int64_t>(df)) / Two;
    Real upper, whole;
    // MPFR's incomplete gamma function is not normalised, hence the division by the whole: df = 2
    // and x = 2 give s = 1 and e^-1 / 1 = 0.368.
    mpfr_gamma_inc(upper.get(), s.get(), (x / Two).get(), MPFR_RNDN);
    mpfr_gamma(whole.get(), s.get(), MPFR_RNDN);
    return Of(upper / whole);
}

// Counts are held as rationals so that a quotient such as a d / n stays exact where integers would
// truncate: 1 * 4 / 10 is 2/5, not 0.
struct Cells {
    mpq_class a, b, c, d, n1, n2, m1, m2, n;
};

Cells CellsOf(const Stratum& s) {
    const mpq_class a(s[0]), b(s[1]), c(s[2]), d(s[3]);
    return {a, b, c, d, a + b, c + d, a + c, b + d, a + b + c + d};
}

// ratio / e^(z sqrt V), ratio e^(z sqrt V).
void SetLogLimits(const mpq_class& ratio, const mpq_class& variance, const Real& z,
                  MeasureValue& lower, MeasureValue& upper) {
    const Real log = Log(ToReal(ratio)), half = z * Sqrt(ToReal(variance));
    lower = Of(Exp(log - half));
    upper = Of(Exp(log + half));
}

void SetRatio(const mpq_class& R, const mpq_class& S, const mpq_class& variance, const Real& z,
              MeasureValue& ratio, MeasureValue& lower, MeasureValue& upper) {
    // Without S the ratio is infinite, or not available for 0 / 0. A zero R over a positive S
    // gives the ratio 0. In both cases the limits stay untouched, since they need the logarithm of
    // a positive finite ratio.
    if (S == 0) {
        ratio = R > 0 ? MeasureValue::Infinite() : MeasureValue::NotAvailable();
        return;
    }
    ratio = Of(mpq_class(R / S));
    if (R > 0)
        SetLogLimits(R / S, variance, z, lower, upper);
}

// The root in [max(0, m1 - n2), min(n1, m1)] of A(n2 - m1 + A) = psi (n1 - A)(m1 - A).
Real FittedCell(const Cells& t, const mpq_class& psi) {
    // At psi = 1 the squared terms cancel and the formula below would divide by zero; the linear
    // equation left gives n1 m1 / n.
    if (psi == 1)
        return ToReal(t.n1 * t.m1 / t.n);
    const Real p = ToReal(psi);
    const Real A = One - p, B = ToReal(t.n2 - t.m1) + p * ToReal(t.n1 + t.m1);
    const Real C = Zero - p * ToReal(t.n1 * t.m1);
    const Real root = Sqrt(B * B - Real(4.0L) * A * C);
    const Real first = (Zero - B + root) / (Two * A), second = (Zero - B - root) / (Two * A);
    const Real lo = ToReal(t.m1 - t.n2 > 0 ? mpq_class(t.m1 - t.n2) : mpq_class(0));
    const Real hi = ToReal(t.n1 < t.m1 ? t.n1 : t.m1);
    // With all four margins 2 and psi = 4, A = -3, B = 16 and C = -16 give the roots 4/3 and 4;
    // the range 0 to 2 admits only 4/3.
    return lo <= first && first <= hi ? first : second;
}

} // namespace

StratifiedMeasures ReferenceStratifiedMeasures(std::span<const Stratum> strata, long double level) {
    // The widest exponent range keeps tiny tails from underflowing before the final rounding. It
    // is MPFR's own state and stays in force after the return.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    const Real z(ReferenceNormalTwoSidedQuantile(level));
    std::vector<Cells> kept;
    for (const Stratum& s : strata)
        if (CellsOf(s).n > 0)
            kept.push_back(CellsOf(s));

    StratifiedMeasures m;
    mpq_class R, S, PR, PSQR, QS, R1, S1, G, W, D, P, Q, sumA, sumE, V;
    // The stratum 1, 2 / 3, 4 adds 2/5 to R and 3/5 to S (odds ratio 2/3), 7/10 to R1 and 9/10 to
    // S1 (risk ratio 7/9), and -1/5 to D and 21/10 to W (risk difference -2/21).
    for (const Cells& t : kept) {
        const mpq_class Rk = t.a * t.d / t.n, Sk = t.b * t.c / t.n;
        const mpq_class Pk = (t.a + t.d) / t.n, Qk = (t.b + t.c) / t.n;
        R += Rk;
        S += Sk;
        PR += Pk * Rk;
        PSQR += Pk * Sk + Qk * Rk;
        QS += Qk * Sk;
        R1 += t.a * t.n2 / t.n;
        S1 += t.c * t.n1 / t.n;
        G += (t.n1 * t.n2 * t.m1 - t.a * t.c * t.n) / (t.n * t.n);
        W += t.n1 * t.n2 / t.n;
        D += (t.a * t.n2 - t.c * t.n1) / t.n;
        P +=
            (t.n1 * t.n1 * t.c - t.n2 * t.n2 * t.a + t.n1 * t.n2 * (t.n2 - t.n1) / 2) / (t.n * t.n);
        Q += (t.a * (t.n2 - t.c) + t.c * (t.n1 - t.a)) / (2 * t.n);
        sumA += t.a;
        sumE += t.n1 * t.m1 / t.n;
        // For n = 1 the divisor n - 1 is zero; nothing is lost by the skip, as one row is then
        // empty and the numerator is zero too.
        if (t.n >= 2)
            V += t.n1 * t.n2 * t.m1 * t.m2 / (t.n * t.n * (t.n - 1));
    }

    const mpq_class orVariance =
        R > 0 && S > 0 ? mpq_class(PR / (2 * R * R) + PSQR / (2 * R * S) + QS / (2 * S * S)) : 0;
    SetRatio(R, S, orVariance, z, m.or_mh, m.or_mh_lower, m.or_mh_upper);
    const mpq_class rrVariance = R1 > 0 && S1 > 0 ? mpq_class(G / (R1 * S1)) : 0;
    SetRatio(R1, S1, rrVariance, z, m.rr_mh, m.rr_mh_lower, m.rr_mh_upper);

    if (W > 0) {
        const mpq_class rd = D / W, variance = (rd * P + Q) / (W * W);
        m.rd_mh = Of(rd);
        if (variance >= 0) {
            const Real half = z * Sqrt(ToReal(variance));
            m.rd_mh_lower = Of(ToReal(rd) - half);
            m.rd_mh_upper = Of(ToReal(rd) + half);
        }
    }

    if (V > 0) {
        const mpq_class delta = abs(sumA - sumE);
        // The continuity correction stops at zero: a delta of 0.3 gives 0, not -0.2, whose square
        // would count as a deviation.
        const mpq_class corrected =
            delta > mpq_class(1, 2) ? mpq_class(delta - mpq_class(1, 2)) : 0;
        const mpq_class chisq = corrected * corrected / V, uncorrected = delta * delta / V;
        m.cmh_chisq = Of(chisq);
        m.cmh_p = ChiSquareP(ToReal(chisq), 1);
        m.cmh_chisq_uncorrected = Of(uncorrected);
        m.cmh_p_uncorrected = ChiSquareP(ToReal(uncorrected), 1);
    }

    std::vector<Cells> informative;
    for (const Cells& t : kept)
        if (t.n1 > 0 && t.n2 > 0 && t.m1 > 0 && t.m2 > 0)
            informative.push_back(t);
    const long df = static_cast<long>(informative.size()) - 1;
    if (df < 1)
        return m;
    m.breslow_day_df = MeasureValue::Of(df);
    // The degrees of freedom are already set and stay; only the statistics are left out, as a psi
    // of zero or infinity puts fitted cells at 0 and their reciprocals below have no value.
    if (R == 0 || S == 0)
        return m;
    const mpq_class psi = R / S;
    Real sum, deviations, variances;
    for (const Cells& t : informative) {
        const Real A = FittedCell(t, psi);
        const Real inverse = One / A + One / (ToReal(t.n1) - A) + One / (ToReal(t.m1) - A) +
                             One / (ToReal(t.n2 - t.m1) + A);
        const Real deviation = ToReal(t.a) - A, variance = One / inverse;
        sum = sum + deviation * deviation / variance;
        deviations = deviations + deviation;
        variances = variances + variance;
    }
    const Real corrected = sum - deviations * deviations / variances;
    m.breslow_day_chisq = Of(corrected);
    m.breslow_day_p = ChiSquareP(corrected, df);
    m.breslow_day_uncorrected_chisq = Of(sum);
    m.breslow_day_uncorrected_p = ChiSquareP(sum, df);
    return m;
}
