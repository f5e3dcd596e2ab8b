#include "analysis/diagnostic/ComputeDiagnosticMeasures.h"

#include "analysis/binomial/BinomialDistribution.h"
#include "analysis/binomial/BinomialLimits.h"
#include "analysis/binomial/LogScaleLimits.h"
#include "analysis/measures/WilsonInterval.h"
#include "analysis/numeric/NormalQuantile.h"

namespace {

// A proportion x / m with its Wilson and Clopper-Pearson limits; all NA when
// m = 0.
void SetProportion(std::int64_t x, std::int64_t m, long double confidenceLevel, long double z,
                   MeasureValue& value, MeasureValue& wilsonLower, MeasureValue& wilsonUpper,
                   MeasureValue& exactLower, MeasureValue& exactUpper) {
    if (m == 0)
        return;
    value = MeasureValue::Of(static_cast<long double>(x) / static_cast<long double>(m));
    const WilsonInterval wilson = WilsonScoreInterval(x, m, z);
    wilsonLower = MeasureValue::Of(wilson.lower);
    wilsonUpper = MeasureValue::Of(wilson.upper);
    BinomialDistribution X(m, x);
    const LogOddsLimits exact = ExactLimits(X, confidenceLevel);
    exactLower = MeasureValue::Of(exact.LowerProportion());
    exactUpper = MeasureValue::Of(exact.UpperProportion());
}

// The ratio (x / xTotal) / (y / yTotal) of two proportions, x yTotal / (y
// xTotal) rounded once, with the limits of the log method; its variance
// 1/x - 1/xTotal + 1/y - 1/yTotal is formed as (xTotal - x) / (x xTotal) +
// (yTotal - y) / (y yTotal), which cancels nothing. NA for an empty total or
// x = y = 0, Inf for y = 0 < x; the limits need x and y above 0.
void SetProportionRatio(std::int64_t x, std::int64_t xTotal, std::int64_t y, std::int64_t yTotal,
                        long double z, MeasureValue& ratio, MeasureValue& lower,
                        MeasureValue& upper) {
    if (xTotal == 0 || yTotal == 0 || (x == 0 && y == 0))
        return;
    if (y == 0) {
        ratio = MeasureValue::Infinite();
        return;
    }
    const long double X = static_cast<long double>(x), Y = static_cast<long double>(y);
    const long double value = X * yTotal / (Y * xTotal);
    ratio = MeasureValue::Of(value);
    if (x == 0)
        return;
    const long double variance = (xTotal - x) / (X * xTotal) + (yTotal - y) / (Y * yTotal);
    const LogScaleLimits limits = LogScaleLimitsOf(value, variance, z);
    lower = limits.lower;
    upper = limits.upper;
}

// ad / bc with Woolf's interval, which needs all four cells above 0.
void SetOddsRatio(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, long double z,
                  DiagnosticMeasures& measures) {
    const long double ad = static_cast<long double>(a * d), bc = static_cast<long double>(b * c);
    if (bc == 0) {
        if (ad > 0)
            measures.dor = MeasureValue::Infinite();
        return;
    }
    measures.dor = MeasureValue::Of(ad / bc);
    if (ad == 0)
        return;
    const long double A = static_cast<long double>(a), B = static_cast<long double>(b);
    const long double C = static_cast<long double>(c), D = static_cast<long double>(d);
    const LogScaleLimits woolf = LogScaleLimitsOf(ad / bc, 1 / A + 1 / B + 1 / C + 1 / D, z);
    measures.dor_woolf_lower = woolf.lower;
    measures.dor_woolf_upper = woolf.upper;
}

// A predictive value at the prevalence, x pi / (x pi + y (1 - pi)) with x
// and y the products of counts and totals the two proportions share a
// denominator by: NA where that denominator is 0.
MeasureValue AtPrevalence(long double x, long double xWeight, long double y, long double yWeight) {
    const long double numerator = x * xWeight, denominator = numerator + y * yWeight;
    return denominator == 0 ? MeasureValue::NotAvailable()
                            : MeasureValue::Of(numerator / denominator);
}

} // namespace

DiagnosticMeasures ComputeDiagnosticMeasures(std::int32_t a, std::int32_t b, std::int32_t c,
                                             std::int32_t d, long double confidenceLevel,
                                             std::optional<long double> prevalence) {
    DiagnosticMeasures m;
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return m;
    const long double z = IntervalQuantile(confidenceLevel);
    const std::int64_t A = a, B = b, C = c, D = d;
    const std::int64_t present = A + C, absent = B + D, n = present + absent;
    SetProportion(A, present, confidenceLevel, z, m.sensitivity, m.sensitivity_wilson_lower,
                  m.sensitivity_wilson_upper, m.sensitivity_exact_lower, m.sensitivity_exact_upper);
    SetProportion(D, absent, confidenceLevel, z, m.specificity, m.specificity_wilson_lower,
                  m.specificity_wilson_upper, m.specificity_exact_lower, m.specificity_exact_upper);
    SetProportion(A, A + B, confidenceLevel, z, m.ppv, m.ppv_wilson_lower, m.ppv_wilson_upper,
                  m.ppv_exact_lower, m.ppv_exact_upper);
    SetProportion(D, C + D, confidenceLevel, z, m.npv, m.npv_wilson_lower, m.npv_wilson_upper,
                  m.npv_exact_lower, m.npv_exact_upper);
    SetProportion(present, n, confidenceLevel, z, m.prevalence, m.prevalence_wilson_lower,
                  m.prevalence_wilson_upper, m.prevalence_exact_lower, m.prevalence_exact_upper);
    SetProportion(A + D, n, confidenceLevel, z, m.accuracy, m.accuracy_wilson_lower,
                  m.accuracy_wilson_upper, m.accuracy_exact_lower, m.accuracy_exact_upper);

    SetProportionRatio(A, present, B, absent, z, m.lr_pos, m.lr_pos_lower, m.lr_pos_upper);
    SetProportionRatio(C, present, D, absent, z, m.lr_neg, m.lr_neg_lower, m.lr_neg_upper);
    SetOddsRatio(A, B, C, D, z, m);
    if (present == 0 || absent == 0)
        return m;
    // se + sp - 1 = (ad - bc) / ((a + c)(b + d)): the difference is exact below
    // 2^62 and the product of the totals below 2^64, so it is rounded once.
    const long double products = static_cast<long double>(present) * absent;
    m.youden = MeasureValue::Of(static_cast<long double>(A * D - B * C) / products);
    // se pi / (se pi + (1 - sp)(1 - pi)) = a (b + d) pi / (a (b + d) pi + b (a + c)(1 - pi)),
    // and sp (1 - pi) / ((1 - se) pi + sp (1 - pi)) likewise, each product of a
    // count and a total exact.
    if (prevalence && *prevalence >= 0 && *prevalence <= 1) {
        const long double pi = *prevalence, rest = 1 - pi;
        const auto product = [](std::int64_t x, std::int64_t y) {
            return static_cast<long double>(x) * static_cast<long double>(y);
        };
        m.ppv_at = AtPrevalence(product(A, absent), pi, product(B, present), rest);
        m.npv_at = AtPrevalence(product(D, present), rest, product(C, absent), pi);
    }
    return m;
}
