#pragma once

#include "analysis/conditional/ConditionalDistribution.h"

#include <cstdint>

// The distribution of the count of successes in m trials, Bin(m, p), seen as
// the weights C(m, i) psi^i of i = 0 ... m with t = ln psi = ln(p / (1 - p)),
// anchored at the observed count: every sum at t from the walk of the window
// that decides it (BinomialWindow.h). One object serves one thread.
class BinomialDistribution final : public ConditionalDistribution {
public:
    // 0 <= successes <= trials.
    BinomialDistribution(std::int64_t trials, std::int64_t successes)
        : ConditionalDistribution(0, trials, successes) {}

    const SplitMoments& MomentsAt(long double t, SumsUse use) override;
    const SumsPaths& Paths() const override { return paths_; }

private:
    SplitMoments sums_;
    SumsPaths paths_;
};
