/*
 * Works through a 2x2 table in multiprecision, rounding to extended precision only as a result is
 * stored. ReferenceDiagnosticMeasures derives one normal quantile z and hands it, with pairs of
 * counts, to SetProportion and SetRatio, which fill the fields passed by reference. It computes
 * the odds ratio, Youden's index and the predictive values at a given prevalence itself. A measure
 * that is undefined for the counts is not assigned, so it keeps the value DiagnosticMeasures
 * starts with.
 */
#include "tests/analysis/DiagnosticReference.h"

#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/ClosedFormReference.h"
#include "tests/analysis/MpfrReal.h"

namespace {

const Real Zero(0.0L), One(1.0L), Two(2.0L);

MeasureValue Of(const Real& x) {
    return MeasureValue::Of(x.Nearest());
}

// x / m with Wilson's limits (exactly 0 at x = 0 and 1 at x = m) and
// Clopper and Pearson's.
void SetProportion(std::int64_t x, std::int64_t m, const Real& z, long double level,
                   MeasureValue& value, MeasureValue& wilsonLower, MeasureValue& wilsonUpper,
                   MeasureValue& exactLower, MeasureValue& exactUpper) {
    // With an empty margin all five outputs stay unassigned, and the divisions by M below are
    // never reached.
    if (m == 0)
        return;
    const Real X(x), M(m), z2 = z * z;
    value = Of(X / M);
    // Both are Wilson's terms multiplied by M + z2. For x = 8, m = 10, z = 2 the centre is 10 and
    // the spread 2 sqrt(1.6 + 1) = 3.225, giving limits 6.775 / 14 = 0.484 and 13.225 / 14 =
    // 0.945.
    const Real centre = X + z2 / Two, spread = z * Sqrt(X * (M - X) / M + z2 / Real(4.0L));
    // At x = 0 centre and spread are both z2 / 2, but a rounded root could leave a tiny residue,
    // so the end is set as a constant.
    wilsonLower = x == 0 ? MeasureValue::Of(0) : Of((centre - spread) / (M + z2));
    wilsonUpper = x == m ? MeasureValue::Of(1) : Of((centre + spread) / (M + z2));
    const ReferenceLimits exact = ReferenceExactLimits(x, m, level);
    exactLower = exact.lowerProportion;
    exactUpper = exact.upperProportion;
}

// (x / xTotal) / (y / yTotal) with the log method's limits.
void SetRatio(std::int64_t x, std::int64_t xTotal, std::int64_t y, std::int64_t yTotal,
              const Real& z, MeasureValue& ratio, MeasureValue& lower, MeasureValue& upper) {
    if (xTotal == 0 || yTotal == 0 || (x == 0 && y == 0))
        return;
    // Here x is positive, since 0 / 0 returned above; the ratio is infinite and its limits stay
    // unassigned.
    if (y == 0) {
        ratio = MeasureValue::Infinite();
        return;
    }
    const Real X(x), Y(y), XT(xTotal), YT(yTotal);
    const Real value = (X / XT) / (Y / YT);
    ratio = Of(value);
    // A ratio of 0 is kept, but its logarithm and One / X do not exist, so there are no limits.
    if (x == 0)
        return;
    // For 10 of 20 against 5 of 20 the variance of the log ratio is 0.1 - 0.05 + 0.2 - 0.05 = 0.2.
    const Real half = z * Sqrt(One / X - One / XT + One / Y - One / YT);
    lower = Of(Exp(Log(value) - half));
    upper = Of(Exp(Log(value) + half));
}

} // namespace

DiagnosticMeasures ReferenceDiagnosticMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                               std::int64_t d, long double level,
                                               std::optional<long double> prevalence) {
    // The widest exponent range keeps very small tail probabilities from underflowing. This is
    // MPFR's own state and remains set after the return.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    DiagnosticMeasures r;
    const Real z(ReferenceNormalTwoSidedQuantile(level));
    const std::int64_t n = a + b + c + d;
    SetProportion(a, a + c, z, level, r.sensitivity, r.sensitivity_wilson_lower,
                  r.sensitivity_wilson_upper, r.sensitivity_exact_lower, r.sensitivity_exact_upper);
    SetProportion(d, b + d, z, level, r.specificity, r.specificity_wilson_lower,
                  r.specificity_wilson_upper, r.specificity_exact_lower, r.specificity_exact_upper);
    SetProportion(a, a + b, z, level, r.ppv, r.ppv_wilson_lower, r.ppv_wilson_upper,
                  r.ppv_exact_lower, r.ppv_exact_upper);
    SetProportion(d, c + d, z, level, r.npv, r.npv_wilson_lower, r.npv_wilson_upper,
                  r.npv_exact_lower, r.npv_exact_upper);
    SetProportion(a + c, n, z, level, r.prevalence, r.prevalence_wilson_lower,
                  r.prevalence_wilson_upper, r.prevalence_exact_lower, r.prevalence_exact_upper);
    SetProportion(a + d, n, z, level, r.accuracy, r.accuracy_wilson_lower, r.accuracy_wilson_upper,
                  r.accuracy_exact_lower, r.accuracy_exact_upper);
    SetRatio(a, a + c, b, b + d, z, r.lr_pos, r.lr_pos_lower, r.lr_pos_upper);
    SetRatio(c, a + c, d, b + d, z, r.lr_neg, r.lr_neg_lower, r.lr_neg_upper);

    const Real A(a), B(b), C(c), D(d);
    const Real ad = A * D, bc = B * C;
    // When both products are 0 the odds ratio is undefined and neither branch assigns it.
    if (bc.Sign() > 0)
        r.dor = Of(ad / bc);
    else if (ad.Sign() > 0)
        r.dor = MeasureValue::Infinite();
    if (a > 0 && b > 0 && c > 0 && d > 0) {
        const Real half = z * Sqrt(One / A + One / B + One / C + One / D);
        r.dor_woolf_lower = Of(Exp(Log(ad / bc) - half));
        r.dor_woolf_upper = Of(Exp(Log(ad / bc) + half));
    }

    // Each of se and sp divides by a column total; the fields stored so far are still returned.
    if (a + c == 0 || b + d == 0)
        return r;
    const Real se = A / (A + C), sp = D / (B + D);
    r.youden = Of(se + sp - One);
    if (prevalence) {
        const Real pi(*prevalence), rest = One - pi;
        // Bayes' rule: se = 0.9, sp = 0.8 and pi = 0.1 give 0.09 + 0.18 = 0.27, hence a ppv_at of
        // 0.09 / 0.27 = 1/3.
        const Real ppvDenominator = se * pi + (One - sp) * rest;
        const Real npvDenominator = (One - se) * pi + sp * rest;
        // The denominator is 0 when a positive result cannot occur, as with pi = 0 and sp = 1.
        if (ppvDenominator.Sign() > 0)
            r.ppv_at = Of(se * pi / ppvDenominator);
        if (npvDenominator.Sign() > 0)
            r.npv_at = Of(sp * rest / npvDenominator);
    }
    return r;
}
