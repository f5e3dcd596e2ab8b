#include "analysis/measures/ConditionalMeasures.h"

#include "analysis/conditional/TableDistribution.h"
#include "analysis/conditional/TableMargins.h"
#include "analysis/measures/ConditionalRoots.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/numeric/SteeringLog.h"

#include <algorithm>
#include <cmath>

namespace {

MeasureValue ShownMeasure(long double p) {
    return MeasureValue::Of(ShownProbability(p));
}

MeasureValue OddsRatio(long double t) {
    return MeasureValue::Of(ExtendedExp(t));
}

} // namespace

void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double confidenceLevel, EffectMeasures& measures,
                             SumsMethod method, ConditionalPaths* paths) {
    const long double alpha = 1 - confidenceLevel;
    SplitWeights psiOne;
    const FisherResult fisher = FisherProbabilities(a, b, c, d, &psiOne, method);
    if (paths)
        *paths = {fisher.path, {}};
    measures.fisher_two_sided = MeasureValue::Of(fisher.twoSided);
    measures.fisher_one_sided = MeasureValue::Of(fisher.oneSided);

    const TableMargins m(a, b, c, d);
    if (m.lo == m.hi) {
        measures.fisher_less = measures.fisher_greater = MeasureValue::Of(1);
        measures.midp_less = measures.midp_greater = MeasureValue::Of(0.5L);
        measures.midp_two_sided = MeasureValue::Of(1);
        return;
    }

    const long double total = psiOne.Total();
    measures.fisher_less = ShownMeasure((psiOne.below + psiOne.at) / total);
    measures.fisher_greater = ShownMeasure((psiOne.at + psiOne.above) / total);
    const long double midLess = (psiOne.below + psiOne.at / 2) / total;
    const long double midGreater = (psiOne.above + psiOne.at / 2) / total;
    measures.midp_less = ShownMeasure(midLess);
    measures.midp_greater = ShownMeasure(midGreater);
    measures.midp_two_sided = ShownMeasure(2 * std::min(midLess, midGreater));

    const bool atLowest = a == m.lo, atHighest = a == m.hi;
    const MeasureValue zero = MeasureValue::Of(0), infinite = MeasureValue::Infinite();
    // Starting points only, each root is solved to the last bit: for the
    // estimates the log odds ratio with 1/2 added to every cell (finite for
    // every table), for the exact limits the normal approximation of the
    // limits of the table moved half a count toward the other tail (a - 1/2
    // for P(X >= a), as a continuity correction, which lands closer for small
    // tables); the mid-p limits lie just inside the exact ones. Where
    // a limit is sought, the cells it moves are at least 1.
    const long double z = ApproximateNormalUpperQuantile(alpha / 2);
    // The lower limit (side -1) or the upper one (side +1).
    const auto normalLimit = [&](int side) {
        const long double shift = side * 0.5L;
        const long double a1 = a + shift, b1 = b - shift, c1 = c - shift, d1 = d + shift;
        return SteeringLog((a1 * d1) / (b1 * c1)) +
               side * z * std::sqrt(1 / a1 + 1 / b1 + 1 / c1 + 1 / d1);
    };
    const long double centre = SteeringLog(((a + 0.5L) * (d + 0.5L)) / ((b + 0.5L) * (c + 0.5L)));
    const long double half = alpha / 2;
    TableDistribution X(m, a, method);

    // P(X >= a) and P(X > a) + P(a)/2 rise with psi; the lower tails fall.
    if (atLowest) {
        measures.or_exact_lower = measures.or_midp_lower = zero;
    } else {
        const long double exact = TailRoot(X, {0, 1, 1}, half, true, normalLimit(-1));
        measures.or_exact_lower = OddsRatio(exact);
        measures.or_midp_lower = OddsRatio(MidPLimitRoot(X, confidenceLevel, true, exact));
    }
    if (atHighest) {
        measures.or_exact_upper = measures.or_midp_upper = infinite;
    } else {
        const long double exact = TailRoot(X, {1, 1, 0}, half, false, normalLimit(1));
        measures.or_exact_upper = OddsRatio(exact);
        measures.or_midp_upper = OddsRatio(MidPLimitRoot(X, confidenceLevel, false, exact));
    }
    if (atLowest || atHighest) {
        measures.or_mue = measures.or_cmle = atLowest ? zero : infinite;
    } else {
        const long double median = MedianUnbiasedRoot(X, centre);
        measures.or_mue = OddsRatio(median);
        measures.or_cmle = OddsRatio(MaximumLikelihoodRoot(X, median));
    }
    if (paths)
        paths->sums = X.Paths();
}
