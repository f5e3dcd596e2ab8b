#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/measures/LogOddsRatioRoot.h"
#include "analysis/numeric/SteeringLog.h"

#include <cmath>
#include <limits>

// The roots in t = ln psi that the conditional measures of any conditional
// distribution take (one of the face ConditionalDistribution), each solved to
// the last bit from a starting point that only steers the first steps.

// The t where the tail with the given weights reaches the target; rising
// tells how the tail moves with t. Newton's method runs on the logarithm of
// the tail, which is nearly linear in t where the tail is small; within
// 2^-10 of the target, on the tail's relative difference from it, which is
// as nearly linear there and needs no logarithm.
template <class Distribution>
long double TailRoot(Distribution& X, TailWeights tail, long double target, bool rising,
                     long double start) {
    const long double logTarget = SteeringLog(target);
    const auto f = [&](long double t) {
        const Derivatives s = TailOf(X.MomentsAt(t, SumsUse::Tails), tail);
        if (s.value <= 0) // below the extended range
            return Derivatives{-std::numeric_limits<long double>::infinity(), 0};
        const long double difference = s.value / target - 1;
        if (std::fabs(difference) < 0x1p-10L)
            return Derivatives{difference, s.slope / target, s.curvature / target, s.third / target,
                               s.thirdKnown};
        // The derivatives of ln q, with r1, r2, r3 those of q over q: r1,
        // r2 - r1^2 and r3 - 3 r1 r2 + 2 r1^3.
        const long double r1 = s.slope / s.value, r2 = s.curvature / s.value;
        return Derivatives{SteeringLog(s.value) - logTarget, r1, r2 - r1 * r1,
                           s.third / s.value - 3 * r1 * r2 + 2 * r1 * r1 * r1, s.thirdKnown};
    };
    return SolveForLogOddsRatio(f, start, rising);
}

// The mid-p limit of t beside the exact one, started from it: the lower
// limit, where P(X > x) + P(x)/2 = alpha/2, or the upper, where P(X < x) +
// P(x)/2 = alpha/2. At the far end of the range the mid-p tail is P(x)/2,
// which nears 1/2 only as psi goes to 0 or without bound: below the level
// 1/2, where P(x)/2 = alpha/2 would keep only the digits of 1/2 - alpha/2,
// that limit is solved as the rest of the range holding the level, P(X > x)
// or P(X < x) = 1 - alpha.
template <class Distribution>
long double MidPLimitRoot(Distribution& X, long double confidenceLevel, bool lower,
                          long double exact) {
    const long double half = (1 - confidenceLevel) / 2;
    const bool byRest = confidenceLevel < 0.5L && X.Anchor() == (lower ? X.Highest() : X.Lowest());
    if (lower)
        return byRest ? TailRoot(X, {1, 0, 0}, confidenceLevel, false, exact)
                      : TailRoot(X, {0, 0.5L, 1}, half, true, exact);
    return byRest ? TailRoot(X, {0, 0, 1}, confidenceLevel, true, exact)
                  : TailRoot(X, {1, 0.5L, 0}, half, false, exact);
}

// The median-unbiased estimate of t: P(X < x) + P(x)/2 = 1/2, solved as
// P(X < x) = P(X > x), with no cancellation at 1/2.
template <class Distribution> long double MedianUnbiasedRoot(Distribution& X, long double start) {
    const auto difference = [&](long double t) {
        return TailOf(X.MomentsAt(t, SumsUse::Tails), {1, 0, -1});
    };
    return SolveForLogOddsRatio(difference, start, false);
}

// The conditional maximum-likelihood estimate of t: E[X] = x. The start
// only steers the first step: its sums may follow from the last
// evaluation's as far as the tails may (the median's, a few units in the
// last place of t away, is that close).
template <class Distribution>
long double MaximumLikelihoodRoot(Distribution& X, long double start) {
    bool first = true;
    const auto f = [&](long double t) {
        const Derivatives mean =
            MeanExcessOf(X.MomentsAt(t, first ? SumsUse::Tails : SumsUse::Moments));
        first = false;
        return mean;
    };
    return SolveForLogOddsRatio(f, start, true);
}
