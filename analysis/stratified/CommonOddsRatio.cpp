#include "analysis/stratified/CommonOddsRatio.h"

#include "analysis/conditional/FittedCell.h"
#include "analysis/conditional/StrataConvolution.h"
#include "analysis/measures/ConditionalMeasures.h"
#include "analysis/measures/ConditionalRoots.h"
#include "analysis/measures/LogOddsRatioRoot.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/numeric/SteeringLog.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// The size bound: the products of the convolution at the estimate,
// computed from the strata's windows before any is formed, past which the
// exact values are NA (1e9 products take about a second), and a bound on
// those of all the convolutions together.
constexpr std::uint64_t MostProductsAPass = 1'000'000'000;
constexpr std::uint64_t MostProducts = 4'000'000'000;
const char* const TooLarge = "too large for the exact conditional test "
                             "(over 1e9 products a convolution)";
// The products told from the strata's normal approximations keep within a
// factor of two of those told from their windows (for sets from matched
// pairs to strata near 2^31, tests/analysis/stratified), the windows of the
// fitted cells, their variances and the tilt of the estimate each being
// near the exact ones; a set is refused by them alone past this many times
// the bound, before any window is walked, and no set within the bound is
// refused for their error. Between, the windows tell.
constexpr std::uint64_t ApproximationMargin = 4;

// The tilt on the other side of psi = 1 whose mean has about the
// probability at psi = 1 of the mean at the given tilt: by the saddle point,
// ln P_1(T = E_t[T]) is -I(t) - ln V(t) / 2 and a constant, I(t) the
// integral from 0 to t of s V(s), V the variance. The integrals by Hermite's
// rule on panels, exact for cubics, from V and its slope at their ends.
long double MirrorTilt(StrataCumulants& means, long double tilt) {
    const auto at = [&](long double s) {
        const Derivatives m = means.MeanExcessAbout(s, 0);
        return std::pair{s * m.slope, m.slope + s * m.curvature}; // f, f'
    };
    const auto logVariance = [&](long double s) {
        return std::log(means.MeanExcessAbout(s, 0).slope);
    };
    // G(s) = I(s) + ln V(s) / 2 at the tilt, then along the far side in
    // steps of an eighth of it, until it passes; between the last two by
    // linear interpolation.
    if (tilt == 0)
        return 0;
    const long double h = tilt / 8;
    auto [f0, d0] = at(0);
    long double target = 0;
    for (int k = 1; k <= 8; ++k) {
        const auto [f1, d1] = at(k * h);
        target += h / 2 * (f0 + f1) + h * h / 12 * (d0 - d1);
        f0 = f1, d0 = d1;
    }
    target += logVariance(tilt) / 2;
    std::tie(f0, d0) = at(0);
    long double integral = 0, before = logVariance(0) / 2;
    for (int k = 1; k <= 4096; ++k) {
        const long double s = -k * h;
        const auto [f1, d1] = at(s);
        integral += -h / 2 * (f0 + f1) + h * h / 12 * (d0 - d1);
        f0 = f1, d0 = d1;
        const long double g = integral + std::log(f1 / s) / 2;
        if (g >= target)
            return s + h * (g - target) / (g - before);
        before = g;
    }
    return -4096 * h;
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

// The tilt where the strata's fitted cells add up to target, by their
// normal approximation, and the variance of T there: the sum rises in t with
// slope the sum of the strata's 1/(1/A + 1/B + 1/C + 1/D) (from ln A + ln D
// - ln B - ln C = t), so Newton's steps within a bracket find it, to 1e-4 in
// t for a size estimate. Each fitted cell is an end of its range past
// |t| = 700.
std::pair<long double, long double> FittedTiltOfMean(std::span<const StratumOfSum> strata,
                                                     long double target, long double start) {
    long double lo = -750, hi = 750, t = std::clamp(start, lo, hi), variance = 0;
    for (int step = 0; step < 200; ++step) {
        long double sum = 0;
        variance = 0;
        for (const StratumOfSum& s : strata) {
            const FittedCell f = FittedCellAt(s.margins, t);
            sum += f.cell, variance += f.variance;
        }
        (sum < target ? lo : hi) = t;
        long double next = variance > 0 ? t + (target - sum) / variance : lo;
        if (!(lo < next && next < hi))
            next = (lo + hi) / 2;
        if (std::fabs(next - t) < 1e-4L || hi - lo < 1e-4L)
            break;
        t = next;
    }
    return {t, variance};
}

// The reach of the convolutions: from the estimate past where the exact
// limits lie, about z standard deviations of T from it (all the range where
// T has no spread there).
long double ReachOf(long double z, long double variance) {
    return variance > 0 ? std::min((1.5L * z + 1) / std::sqrt(variance), 64.0L) : 64.0L;
}

// The reach of the convolution at the estimate's tilt, below and above it.
// Where the strata's own sums give the whole at the limits' tilts (every
// stratum's cell a held there), the limits' tails come from the windows of
// the estimate's tilt alone: the convolution reaches psi = 1 only where
// that lies within the limits' reach, for the whole test from it. Else the
// limits' reach both ways.
std::pair<long double, long double> ReachFrom(long double tilt, long double z, long double variance,
                                              bool fromStrata) {
    const long double limits = ReachOf(z, variance);
    if (!fromStrata)
        return {limits, limits};
    if (std::fabs(tilt) > limits)
        return {0, 0};
    return tilt > 0 ? std::pair{tilt, 0.0L} : std::pair{0.0L, -tilt};
}

// The smallest share of the whole at a tilt of the reach that a sum must
// hold to full precision: a tail at a limit's tilt, half of 1 - level, or
// a smaller tail at psi = 1, which the windows of the anchor's tilt hold.
// Tilted there, the tail holds at least the anchor's weight, itself at
// least half the mode's, 1 / sqrt(1 + 12 var) of the whole or more (T is
// log-concave).
long double SmallestShare(long double half, long double variance) {
    return std::min(half, 1 / (2 * std::sqrt(1 + 12 * variance)));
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
    std::vector<const Stratum*> varying; // the strata of more than one value
    for (const Stratum& x : strata) {
        const TableMargins m(x[0], x[1], x[2], x[3]);
        if (m.n == 0)
            continue;
        sums.push_back({m, x[0]});
        lowest += m.lo, highest += m.hi, anchor += x[0];
        if (m.lo < m.hi)
            varying.push_back(&x);
    }
    CommonOddsRatio r;
    if (lowest == highest) {
        r.exact_less = r.exact_greater = r.exact_two_sided = MeasureValue::Of(1);
        return r;
    }
    // One stratum of more than one value, the others only shifting T: its
    // own table's conditional values, by the independent design's sums
    // (microseconds where the convolution's walks of a stratum near 2^31
    // take seconds).
    if (varying.size() == 1) {
        if (stop.stop_requested())
            return Failed("cancelled");
        const Stratum& x = *varying.front();
        EffectMeasures m;
        FillConditionalMeasures(x[0], x[1], x[2], x[3], confidenceLevel, m);
        r.exact_less = m.fisher_less;
        r.exact_greater = m.fisher_greater;
        r.exact_two_sided = m.fisher_two_sided;
        r.or_cmle = m.or_cmle;
        r.or_exact_lower = m.or_exact_lower;
        r.or_exact_upper = m.or_exact_upper;
        return r;
    }
    const bool atLowest = anchor == lowest, atHighest = anchor == highest;
    const long double half = (1 - confidenceLevel) / 2;
    const long double z = ApproximateNormalUpperQuantile(half);
    // Far beyond the size bound, told from the strata's normal
    // approximations alone.
    const long double target = atLowest    ? anchor + 0.5L
                               : atHighest ? anchor - 0.5L
                                           : static_cast<long double>(anchor);
    const auto [fittedTilt, fittedVariance] =
        FittedTiltOfMean(sums, target, MantelHaenszelStart(strata));
    StrataConvolution X(sums, MostProducts, stop);
    const auto [fittedBelow, fittedAbove] = ReachFrom(fittedTilt, z, fittedVariance, true);
    X.Reach(fittedBelow, fittedAbove, SmallestShare(half, fittedVariance));
    if (X.ApproximateProductsAt(fittedTilt) > ApproximationMargin * MostProductsAPass)
        return Failed(TooLarge);
    try {
        StrataCumulants means(sums, stop);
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
        const long double variance = means.MeanExcessAbout(cover, anchor).slope;
        const long double limits = ReachOf(z, variance);
        const bool fromStrata =
            X.StrataCellsHeldAt(cover - limits) && X.StrataCellsHeldAt(cover + limits);
        const auto [below, above] = ReachFrom(cover, z, variance, fromStrata);
        X.Reach(below, above, SmallestShare(half, variance));
        if (X.ProductsAt(cover) > MostProductsAPass)
            return Failed(TooLarge);

        // The test at psi = 1, its other side by the saddle point's mirror;
        // failing that, the window reaches the tilt whose mean lies past
        // the mirror of the anchor about the mean at psi = 1, farther at
        // each try, the last to the end of the range.
        const Derivatives atOne = means.MeanExcessAbout(0, anchor);
        const long double distance = -atOne.value, spreadAtOne = std::sqrt(atOne.slope);
        const long double mean = anchor - distance, side = distance >= 0 ? 1 : -1;
        for (int attempt = 0; attempt <= 4; ++attempt) {
            const long double reach =
                (1 + attempt) * std::fabs(distance) + 4 * attempt * spreadAtOne;
            const long double end = side > 0 ? lowest + 0.5L : highest - 0.5L;
            const long double target = attempt == 4 ? end
                                       : side > 0   ? std::max(end, mean - reach)
                                                    : std::min(end, mean + reach);
            const long double mirror = attempt == 0 ? MirrorTilt(means, cover) : tiltOfMean(target);
            if (const auto test = X.AtOne(cover, mirror)) {
                r.exact_less = MeasureValue::Of(ShownProbability(test->less));
                r.exact_greater = MeasureValue::Of(ShownProbability(test->greater));
                r.exact_two_sided = MeasureValue::Of(ShownProbability(test->twoSided));
                break;
            }
        }

        // The exact limits, started from the normal limits about the
        // estimate.
        const long double step = z / std::sqrt(variance);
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
