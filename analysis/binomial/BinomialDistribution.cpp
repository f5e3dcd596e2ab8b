#include "analysis/binomial/BinomialDistribution.h"

#include "analysis/binomial/BinomialWindow.h"

const SplitMoments& BinomialDistribution::MomentsAt(long double t, SumsUse) {
    ++paths_.walked;
    sums_ = SumBinomialWindow(Highest(), t, Anchor());
    return sums_;
}
