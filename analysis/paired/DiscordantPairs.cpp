#include "analysis/paired/DiscordantPairs.h"

#include "analysis/binomial/BinomialDistribution.h"
#include "analysis/binomial/BinomialLimits.h"
#include "analysis/binomial/HalfBinomialTails.h"
#include "analysis/binomial/LogScaleLimits.h"
#include "analysis/numeric/ChiSquare.h"
#include "analysis/numeric/ShownProbability.h"

#include <algorithm>
#include <cstdlib>

namespace {

MeasureValue Shown(long double p) {
    return MeasureValue::Of(ShownProbability(p));
}

// (b - c)^2 / m, and max(0, |b - c| - 1)^2 / m with the continuity correction:
// the squares are below 2^62 and exact, each statistic is rounded once.
void SetChiSquares(std::int64_t b, std::int64_t c, PairedMeasures& measures) {
    const std::int64_t m = b + c, difference = std::abs(b - c);
    const std::int64_t corrected = std::max<std::int64_t>(0, difference - 1);
    const long double chisq = static_cast<long double>(difference * difference) / m;
    const long double correctedChisq = static_cast<long double>(corrected * corrected) / m;
    measures.mcnemar_chisq = MeasureValue::Of(chisq);
    measures.mcnemar_p = Shown(ChiSquareUpper(1, chisq));
    measures.mcnemar_cc_chisq = MeasureValue::Of(correctedChisq);
    measures.mcnemar_cc_p = Shown(ChiSquareUpper(1, correctedChisq));
}

// The tails of B ~ Bin(m, 1/2) about b, each its own sum, never 1 minus the
// other; by the symmetry of B, 2 [P(B <= k) - P(k)/2] with k = min(b, c) is
// twice the smaller mid-p tail, 1 at b = c.
void SetExactTests(std::int64_t b, std::int64_t c, PairedMeasures& measures) {
    const HalfBinomialTails tails = HalfBinomialTailsAbout(b, b + c);
    measures.mcnemar_exact_less = Shown(tails.atMost);
    measures.mcnemar_exact_greater = Shown(tails.atLeast);
    measures.mcnemar_exact_two_sided = Shown(2 * std::min(tails.atMost, tails.atLeast));
    measures.mcnemar_midp_two_sided = b == c ? MeasureValue::Of(1) : Shown(2 * tails.smallerMidP);
}

} // namespace

void FillDiscordantPairMeasures(std::int64_t b, std::int64_t c, long double confidenceLevel,
                                long double z, PairedMeasures& measures) {
    const std::int64_t m = b + c;
    if (m == 0) {
        const MeasureValue one = MeasureValue::Of(1);
        measures.mcnemar_exact_less = measures.mcnemar_exact_greater = one;
        measures.mcnemar_exact_two_sided = measures.mcnemar_midp_two_sided = one;
        return;
    }
    SetChiSquares(b, c, measures);
    SetExactTests(b, c, measures);

    // b / c = p / (1 - p) for the proportion p = b / m of the discordant
    // pairs: its limits are the odds of the limits of p.
    const long double B = static_cast<long double>(b), C = static_cast<long double>(c);
    measures.or_paired = c == 0 ? MeasureValue::Infinite() : MeasureValue::Of(B / C);
    BinomialDistribution X(m, b);
    const ProportionLimits limits = ExactAndMidPLimits(X, confidenceLevel);
    measures.or_paired_exact_lower = limits.exact.LowerOdds();
    measures.or_paired_exact_upper = limits.exact.UpperOdds();
    measures.or_paired_midp_lower = limits.midP.LowerOdds();
    measures.or_paired_midp_upper = limits.midP.UpperOdds();
    if (b > 0 && c > 0) {
        const LogScaleLimits wald = LogScaleLimitsOf(B / C, 1 / B + 1 / C, z);
        measures.or_paired_wald_lower = wald.lower;
        measures.or_paired_wald_upper = wald.upper;
    }
}
