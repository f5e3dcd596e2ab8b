#include "analysis/measures/ClosedFormMeasures.h"

#include "analysis/measures/LikelihoodRatio.h"
#include "analysis/measures/RatioEstimates.h"
#include "analysis/measures/WilsonInterval.h"
#include "analysis/numeric/ChiSquare.h"
#include "analysis/numeric/ExtendedPrecision.h"
#include "analysis/numeric/ShownProbability.h"

#include <cmath>

// Cells are passed on as long double, either the counts or the counts plus
// 1/2 (the Haldane correction). Both kinds stay exact in sums, and every
// product of two cells or of a cell and a row total has at most 64
// significant bits (below 2^31 times 2^32, or (2a + 1)(2d + 1) / 4), so each
// ratio below is rounded once, however large the counts.

namespace {

void Assign(const RatioEstimate& estimate, MeasureValue& value, MeasureValue& lower,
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

    const RatioEstimate oddsRatio = OddsRatio(a, b, c, d, z);
    const RatioEstimate relativeRisk = RelativeRisk(a, b, c, d, z);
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
