#include "analysis/stratified/CommonOddsRatio.h"

#include "analysis/conditional/StrataConvolution.h"
#include "analysis/measures/ConditionalRoots.h"
#include "analysis/measures/LogOddsRatioRoot.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/numeric/SteeringLog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The size bound: the products one convolution of the strata would take,
// estimated from the counts before any is formed, and a bound on those of
// all the evaluations together (about 40 of the first), past which the
// exact values are NA. 2e8 products take about a fifth of a second.
constexpr long double MostProductsAPass = 2e8L;
constexpr std::uint64_t MostProducts = 8'000'000'000;
const char* const TooLarge = "too large for the exact conditional test "
                             "(over 2e8 products a convolution)";

// The products of one convolution at psi = 1, from the counts: each
// stratum's window about 24 standard deviations wide, the running one as
// wide as the sum's (or the sum of the strata's, if less), both widened by
// three times the stratum's share of the distance of the anchor from the
// mean (the windows of the p-values reach from the mean past the anchor
// and its mirror).
long double EstimatedProducts(std::span<const StratumOfSum> strata) {
    long double variance = 0, mean = 0, anchor = 0;
    for (const StratumOfSum& s : strata) {
        variance += s.margins.Variance();
        mean += static_cast<long double>(s.margins.row1) * s.margins.column1 / s.margins.n;
        anchor += s.a;
    }
    const long double distance = std::fabs(anchor - mean);
    long double products = 0, widths = 0, variances = 0, shifts = 0, running = 1;
    for (const StratumOfSum& s : strata) {
        if (s.margins.lo == s.margins.hi)
            continue;
        const long double v = s.margins.Variance(), shift = 3 * distance * v / variance;
        const long double width =
            std::min<long double>(s.margins.hi - s.margins.lo + 1, 24 * std::sqrt(v) + 2 + shift);
        products += running * width;
        widths += width, variances += v, shifts += shift;
        running = std::min(widths, 24 * std::sqrt(variances) + 2 + shifts);
    }
    return products;
}

// The Mantel-Haenszel log odds ratio with 1/2 added to every cell, finite
// for every set: the start of the estimate.
long double MantelHaenszelStart(std::span<const Stratum> strata) {
    long double r = 0, s = 0;
    for (const Stratum& x : strata) {
        const long double n = static_cast<long double>(x[0]) + x[1] + x[2] + x[3] + 2;
        r += (x[0] + 0.5L) * (x[3] + 0.5L) / n;
        s += (x[1] + 0.5L) * (x[2] + 0.5L) / n;
    }
    return SteeringLog(r / s);
}

// Every value NA, and why.
CommonOddsRatio Failed(const char* why) {
    CommonOddsRatio r;
    r.error = why;
    return r;
}

MeasureValue OddsRatio(long double t) {
    return MeasureValue::Of(ExtendedExp(t));
}

} // namespace

CommonOddsRatio ComputeCommonOddsRatio(std::span<const Stratum> strata, long double confidenceLevel,
                                       std::stop_token stop) {
    std::vector<StratumOfSum> sums;
    std::int64_t lowest = 0, highest = 0, anchor = 0;
    for (const Stratum& x : strata) {
        const TableMargins m(x[0], x[1], x[2], x[3]);
        if (m.n == 0)
            continue;
        sums.push_back({m, x[0]});
        lowest += m.lo, highest += m.hi, anchor += x[0];
    }
    CommonOddsRatio r;
    if (lowest == highest) {
        r.exact_less = r.exact_greater = r.exact_two_sided = MeasureValue::Of(1);
        return r;
    }
    if (EstimatedProducts(sums) > MostProductsAPass)
        return Failed(TooLarge);
    try {
        StrataCumulants means(sums, stop);
        const bool atLowest = anchor == lowest, atHighest = anchor == highest;
        // The tilt the windows always reach: where the anchor is the mean
        // (the estimate), or half a count inside an end of the range.
        const auto tiltOfMean = [&](long double target) {
            return SolveForLogOddsRatio(
                [&](long double t) { return means.MeanExcessAbout(t, target); }, 0, true);
        };
        long double cover;
        if (atLowest || atHighest) {
            cover = tiltOfMean(anchor + (atLowest ? 0.5L : -0.5L));
            r.or_cmle = atLowest ? MeasureValue::Of(0) : MeasureValue::Infinite();
        } else {
            cover = MaximumLikelihoodRoot(means, MantelHaenszelStart(strata));
            r.or_cmle = OddsRatio(cover);
        }
        StrataConvolution X(sums, MostProducts, stop);
        X.Cover(cover);

        // The test at psi = 1: the window reaches the tilt whose mean lies
        // past the mirror of the anchor about the mean at psi = 1, farther
        // at each try, the last to the end of the range.
        const Derivatives atOne = means.MeanExcessAbout(0, anchor);
        const long double distance = -atOne.value, spread = std::sqrt(atOne.slope);
        const long double mean = anchor - distance, side = distance >= 0 ? 1 : -1;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            const long double reach = (1 + attempt) * std::fabs(distance) + 4 * attempt * spread;
            const long double end = side > 0 ? lowest + 0.5L : highest - 0.5L;
            const long double target = attempt == 4 ? end
                                       : side > 0   ? std::max(end, mean - reach)
                                                    : std::min(end, mean + reach);
            if (const auto test = X.AtOne(tiltOfMean(target))) {
                r.exact_less = MeasureValue::Of(ShownProbability(test->less));
                r.exact_greater = MeasureValue::Of(ShownProbability(test->greater));
                r.exact_two_sided = MeasureValue::Of(ShownProbability(test->twoSided));
                break;
            }
        }

        // The exact limits, started from the normal limits about the
        // estimate.
        const long double half = (1 - confidenceLevel) / 2;
        const long double z = ApproximateNormalUpperQuantile(half);
        const long double step = z / std::sqrt(means.MeanExcessAbout(cover, anchor).slope);
        r.or_exact_lower = atLowest ? MeasureValue::Of(0)
                                    : OddsRatio(TailRoot(X, {0, 1, 1}, half, true, cover - step));
        r.or_exact_upper = atHighest ? MeasureValue::Infinite()
                                     : OddsRatio(TailRoot(X, {1, 1, 0}, half, false, cover + step));
    } catch (const SumsCancelled&) {
        return Failed("cancelled");
    } catch (const SumsTooLarge&) {
        return Failed(TooLarge);
    }
    return r;
}
