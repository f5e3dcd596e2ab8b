#include "analysis/measures/ClosedFormMeasures.h"

#include "analysis/measures/LikelihoodRatio.h"
#include "analysis/measures/WilsonInterval.h"
#include "analysis/numeric/ChiSquare.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/ExtendedPrecision.h"
#include "analysis/numeric/ShownProbability.h"

#include <cmath>

// Cells are passed on as long double, either the counts or the counts plus
// 1/2 (the Haldane correction). Both kinds stay exact in sums, and every
// product of two cells or of a cell and a row total has at most 64
// significant bits (below 2^31 times 2^32, or (2a + 1)(2d + 1) / 4), so each
// ratio below is rounded once, however large the counts.

namespace {

struct Estimate {
    MeasureValue value;
    MeasureValue lower;
    MeasureValue upper;
};

// ratio e^(-+z sqrt(variance)): Woolf's interval of the odds ratio and Katz's
// of the relative risk. The log scale enters only through the exponential,
// so the limits keep the relative accuracy of the ratio.
void SetLogInterval(long double ratio, long double variance, long double z, Estimate& estimate) {
    const long double spread = ExtendedExp(z * std::sqrt(variance));
    estimate.lower = MeasureValue::Of(ratio / spread);
    estimate.upper = MeasureValue::Of(ratio * spread);
}

// ad / bc with Woolf's interval, which needs all four cells above 0.
Estimate OddsRatio(long double a, long double b, long double c, long double d, long double z) {
    const long double ad = a * d;
    const long double bc = b * c;
    Estimate estimate;
    if (bc == 0) {
        if (ad > 0)
            estimate.value = MeasureValue::Infinite();
        return estimate;
    }
    estimate.value = MeasureValue::Of(ad / bc);
    if (ad > 0)
        SetLogInterval(ad / bc, 1 / a + 1 / b + 1 / c + 1 / d, z, estimate);
    return estimate;
}

// (a / n1) / (c / n2) with Katz's interval, which needs a and c above 0. Its
// variance 1/a - 1/n1 + 1/c - 1/n2 is formed as b / (a n1) + d / (c n2),
// which cancels nothing.
Estimate RelativeRisk(long double a, long double b, long double c, long double d, long double z) {
    const long double n1 = a + b;
    const long double n2 = c + d;
    Estimate estimate;
    if (n1 == 0 || n2 == 0 || (a == 0 && c == 0))
        return estimate;
    if (c == 0) {
        estimate.value = MeasureValue::Infinite();
        return estimate;
    }
    const long double rr = a * n2 / (c * n1);
    estimate.value = MeasureValue::Of(rr);
    if (a > 0)
        SetLogInterval(rr, b / (a * n1) + d / (c * n2), z, estimate);
    return estimate;
}

void Assign(const Estimate& estimate, MeasureValue& value, MeasureValue& lower,
            MeasureValue& upper) {
    value = estimate.value;
    lower = estimate.lower;
    upper = estimate.upper;
}

// p1 - p2 = (ad - bc) / (n1 n2), the exact difference rounded once (a / n1 -
// c / n2 would lose the digits the two proportions share), with Wald's
// interval, Newcombe's hybrid score interval, and their reciprocals, the
// number needed to treat and its interval.
void SetRiskDifference(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                       long double delta, long double z, EffectMeasures& measures) {
    const std::int64_t n1 = std::int64_t{a} + b;
    const std::int64_t n2 = std::int64_t{c} + d;
    if (n1 == 0 || n2 == 0)
        return;
    const long double n1n2 = static_cast<long double>(n1) * n2;
    const long double rd = delta / n1n2;
    measures.rd = MeasureValue::Of(rd);
    measures.nnt = delta == 0 ? MeasureValue::Infinite() : MeasureValue::Of(n1n2 / delta);

    // p q / n = x (n - x) / n^3
    const auto variance = [](std::int64_t x, std::int64_t y, std::int64_t n) {
        const long double nn = static_cast<long double>(n) * n;
        return static_cast<long double>(x) * y / nn / n;
    };
    const long double wald = z * std::sqrt(variance(a, b, n1) + variance(c, d, n2));
    measures.rd_wald_lower = MeasureValue::Of(rd - wald);
    measures.rd_wald_upper = MeasureValue::Of(rd + wald);

    // Each Wilson limit l satisfies (p - l)^2 = z^2 l (1 - l) / n, so
    // sqrt((p1 - l1)^2 + (u2 - p2)^2) = z sqrt(l1 (1 - l1) / n1 + u2 (1 - u2) / n2),
    // which takes no difference of nearly equal numbers.
    const WilsonInterval w1 = WilsonScoreInterval(a, n1, z);
    const WilsonInterval w2 = WilsonScoreInterval(c, n2, z);
    const long double below = w1.lower * w1.oneMinusLower / n1 + w2.upper * w2.oneMinusUpper / n2;
    const long double above = w1.upper * w1.oneMinusUpper / n1 + w2.lower * w2.oneMinusLower / n2;
    const long double lower = rd - z * std::sqrt(below), upper = rd + z * std::sqrt(above);
    measures.rd_newcombe_lower = MeasureValue::Of(lower);
    measures.rd_newcombe_upper = MeasureValue::Of(upper);
    // Altman's interval of NNT: 1/U, and 1/L, whose zero limits stand for the
    // infinitely many treated that a difference of 0 would need.
    measures.nnt_lower = upper == 0 ? MeasureValue::Infinite() : MeasureValue::Of(1 / upper);
    measures.nnt_upper = lower == 0 ? MeasureValue::Infinite(true) : MeasureValue::Of(1 / lower);
}

void SetLikelihoodRatioAndPhi(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                              long double delta, EffectMeasures& measures) {
    const std::int64_t n1 = std::int64_t{a} + b;
    const std::int64_t n2 = std::int64_t{c} + d;
    const std::int64_t m1 = std::int64_t{a} + c;
    const std::int64_t m2 = std::int64_t{b} + d;
    if (n1 == 0 || n2 == 0 || m1 == 0 || m2 == 0)
        return;
    const long double g2 = LikelihoodRatioStatistic(a, b, c, d);
    measures.g2 = MeasureValue::Of(g2);
    measures.g2_p = MeasureValue::Of(ShownProbability(ChiSquareUpper(1, g2)));
    // Each product of two totals is below 2^64 and exact; their product,
    // up to 3.4e38, is rounded once.
    const long double rows = static_cast<long double>(n1) * n2;
    const long double columns = static_cast<long double>(m1) * m2;
    measures.phi = MeasureValue::Of(delta / std::sqrt(rows * columns));
}

} // namespace

void FillClosedFormMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                            long double z, EffectMeasures& measures) {
    // |ad - bc| < 2^62: exact in int64, and then in the extended significand.
    const long double delta = std::int64_t{a} * d - std::int64_t{b} * c;
    SetLikelihoodRatioAndPhi(a, b, c, d, delta, measures);
    SetRiskDifference(a, b, c, d, delta, z, measures);

    const Estimate oddsRatio = OddsRatio(a, b, c, d, z);
    const Estimate relativeRisk = RelativeRisk(a, b, c, d, z);
    Assign(oddsRatio, measures.or_sample, measures.or_woolf_lower, measures.or_woolf_upper);
    Assign(relativeRisk, measures.rr, measures.rr_katz_lower, measures.rr_katz_upper);

    // Without a zero cell the Haldane values are the plain ones.
    measures.haldane_corrected = a == 0 || b == 0 || c == 0 || d == 0;
    const bool corrected = measures.haldane_corrected;
    const long double ha = a + 0.5L, hb = b + 0.5L, hc = c + 0.5L, hd = d + 0.5L;
    Assign(corrected ? OddsRatio(ha, hb, hc, hd, z) : oddsRatio, measures.or_haldane,
           measures.or_haldane_lower, measures.or_haldane_upper);
    Assign(corrected ? RelativeRisk(ha, hb, hc, hd, z) : relativeRisk, measures.rr_haldane,
           measures.rr_haldane_lower, measures.rr_haldane_upper);
}
