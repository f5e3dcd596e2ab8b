/*
 * Pools the strata into one variance, divides the squared summed difference by it, with and
 * without the continuity correction, and turns both statistics into probabilities with one degree
 * of freedom.
 */
#include "analysis/stratified/CochranMantelHaenszel.h"

#include "analysis/numeric/ChiSquare.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/stratified/StratumMargins.h"

#include <algorithm>
#include <cmath>

namespace {

MeasureValue ChiSquareProbability(long double chisq) {
    return MeasureValue::Of(ShownProbability(ChiSquareUpper(1, chisq)));
}

} // namespace

void FillCochranMantelHaenszelTest(std::span<const Stratum> strata, long double crossDifferences,
                                   StratifiedMeasures& measures) {
    // n1 n2 m1 m2 / (n^2 (n - 1)): two exact products of margins, a few
    // roundings, positive terms.
    long double variance = 0;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        // At n = 1 the divisor n - 1 below would be 0.
        if (t.n < 2)
            continue;
        const long double n = static_cast<long double>(t.n);
        const long double rows = ExactProduct(t.n1, t.n2);
        const long double columns = ExactProduct(t.m1, t.m2);
        // Four cells of 1 give margins of 2 and n = 4, so the term is 16 / (16 * 3) = 1/3.
        variance += rows * columns / (n * n * (n - 1));
    }
    // With no stratum adding variance, the four measures keep the values they came with.
    if (variance == 0)
        return;
    const long double delta = std::fabs(crossDifferences);
    // As Yates' correction, the continuity correction stops at 0.
    const long double corrected = std::max(delta - 0.5L, 0.0L);
    const long double chisq = corrected * corrected / variance;
    const long double uncorrected = delta * delta / variance;
    measures.cmh_chisq = MeasureValue::Of(chisq);
    measures.cmh_p = ChiSquareProbability(chisq);
    measures.cmh_chisq_uncorrected = MeasureValue::Of(uncorrected);
    measures.cmh_p_uncorrected = ChiSquareProbability(uncorrected);
}
