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
