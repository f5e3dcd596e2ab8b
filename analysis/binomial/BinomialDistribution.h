#pragma once

#include "analysis/binomial/BinomialLogProbability.h"
#include "analysis/conditional/ConditionalDistribution.h"

#include <cstdint>

// The distribution of the count of successes in m trials, Bin(m, p), seen as
// the weights C(m, i) psi^i of i = 0 ... m with t = ln psi = ln(p / (1 - p)),
// anchored at the observed count x. Where x lies a unit or more from the
// mean m p, on a window longer than the closed form of P(x) costs, the
// weights are P(i) ModeWeight: w(x) comes from its closed form
// (BinomialLogProbability.h), only the side of x away from the mean is
// walked, from x outward (BinomialWindow.h), and the other side is the
// whole, whose sum and moments about x are those of Bin(m, p), less that
// side and w(x); it holds at least half of the whole, so the difference
// keeps its digits. Elsewhere the whole window is walked from the mode. A
// far anchor then costs no walk to it. Near the last walk the sums follow
// from its sums. One object serves one thread.
class BinomialDistribution final : public ConditionalDistribution {
public:
    // 0 <= successes <= trials.
    BinomialDistribution(std::int64_t trials, std::int64_t successes)
        : ConditionalDistribution(0, trials, successes), logProbability_(trials, successes) {}

    const SplitMoments& MomentsAt(long double t, SumsUse use) override;
    const SumsPaths& Paths() const override { return paths_; }

private:
    // Completes the sums of one side of the anchor (above it, or below) by
    // the other; false where that side would hold less than half the whole.
    bool WithOtherSide(SplitMoments& sums, bool above, const BinomialOdds& odds) const;

    struct Walk {
        bool done = false;
        long double t = 0;
        SplitMoments sums;
    };
    BinomialLogProbability logProbability_;
    Walk lastWalk_;
    SplitMoments nearby_; // the sums near the last walk
    SumsPaths paths_;
};
