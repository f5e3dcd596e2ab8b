#include "analysis/measures/ConditionalRoots.h"

#include "analysis/measures/LogOddsRatioRoot.h"
#include "analysis/numeric/SteeringLog.h"

#include <cmath>
#include <limits>

// Newton's method runs on the logarithm of the tail, which is nearly linear
// in t where the tail is small; within 2^-10 of the target, on the tail's
// relative difference from it, which is as nearly linear there and needs no
// logarithm.
long double TailRoot(ConditionalDistribution& X, TailWeights tail, long double target, bool rising,
                     long double start) {
    const long double logTarget = SteeringLog(target);
    const auto f = [&](long double t) {
        const Derivatives s = X.TailAt(t, tail);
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

// Solved as P(X < x) = P(X > x), with no cancellation at 1/2.
long double MedianUnbiasedRoot(ConditionalDistribution& X, long double start) {
    return SolveForLogOddsRatio(
        [&](long double t) {
            return X.TailAt(t, {1, 0, -1});
        },
        start, false);
}

// The start only steers the first step: its sums may follow from the last
// evaluation's as far as the tails may (the median's, a few units in the
// last place of t away, is that close).
long double MaximumLikelihoodRoot(ConditionalDistribution& X, long double start) {
    bool first = true;
    const auto f = [&](long double t) {
        const Derivatives mean = X.MeanExcessAt(t, first ? SumsUse::Tails : SumsUse::Moments);
        first = false;
        return mean;
    };
    return SolveForLogOddsRatio(f, start, true);
}
