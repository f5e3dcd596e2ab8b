#include "analysis/binomial/BinomialDistribution.h"

#include "analysis/binomial/BinomialWindow.h"
#include "analysis/binomial/LogTwo.h"
#include "analysis/conditional/NearbySums.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>

namespace {

// A probability e^logP as a weight of the window, whose weights sum to
// ModeWeight; where e^logP would leave the normal range, as 2^k e^r with
// logP = k ln 2 + r, |r| <= ln 2 / 2. 0 below WeightFloor, where the window
// ends.
long double OnWindowScale(long double logP) {
    if (logP > -11000)
        return ModeWeight * ExtendedExp(logP);
    if (!(logP > -12000)) // far below WeightFloor / ModeWeight = 2^-16452
        return 0;
    const long double k = std::round(logP / LogTwoHigh);
    const long double r = (logP - k * LogTwoHigh) - k * LogTwoLow;
    const long double w = std::scalbn(ModeWeight * ExtendedExp(r), static_cast<int>(k));
    return w < WeightFloor ? 0 : w;
}

// Whether the anchor's side away from the mean is walked alone: where the
// anchor lies a unit or more from the mean m p it lies beyond the median,
// within ln 2 of the mean, and the other side holds at least half the whole;
// and where the whole window, some 20 standard deviations and the way to the
// anchor, would be longer than 64 weights, more than the closed form of
// w(anchor) costs.
bool TailWalkPays(std::int64_t trials, std::int64_t x, const BinomialOdds& odds) {
    const long double m = static_cast<long double>(trials);
    const long double distance = std::fabs(m * odds.p - static_cast<long double>(x));
    return distance >= 1 && 20 * std::sqrt(m * odds.p * odds.q) + distance > 64;
}

} // namespace

bool BinomialDistribution::WithOtherSide(SplitMoments& s, bool above,
                                         const BinomialOdds& odds) const {
    const long double m = static_cast<long double>(Highest());
    const long double x = static_cast<long double>(Anchor());
    const long double mean = m * odds.p - x, variance = m * odds.p * odds.q;
    const long double squares = variance + mean * mean;
    const long double skew = (1 - odds.psi) * odds.q; // q - p
    const long double cubes = variance * skew + 3 * variance * mean + mean * mean * mean;
    const long double rest = (ModeWeight - s.at) - (above ? s.above : s.below);
    if (!(rest >= ModeWeight / 2))
        return false;
    (above ? s.below : s.above) = rest;
    (above ? s.excessBelow : s.excessAbove) =
        ModeWeight * mean - (above ? s.excessAbove : s.excessBelow);
    (above ? s.squaresBelow : s.squaresAbove) =
        ModeWeight * squares - (above ? s.squaresAbove : s.squaresBelow);
    (above ? s.cubesBelow : s.cubesAbove) =
        ModeWeight * cubes - (above ? s.cubesAbove : s.cubesBelow);
    // Every weight of the other side lies within the range of i.
    s.farthest = std::max(x, m - x);
    return true;
}

const SplitMoments& BinomialDistribution::MomentsAt(long double t, SumsUse use) {
    const long double dt = t - lastWalk_.t;
    if (lastWalk_.done && FollowFromThoseAt(lastWalk_.sums, dt, use)) {
        ++paths_.followed;
        SumsNear(lastWalk_.sums, dt, nearby_);
        return nearby_;
    }
    ++paths_.walked;
    lastWalk_.done = true;
    lastWalk_.t = t;
    SplitMoments& s = lastWalk_.sums;
    const BinomialOdds odds(t);
    const std::int64_t x = Anchor();
    if (TailWalkPays(Highest(), x, odds)) {
        const bool above =
            static_cast<long double>(x) >= static_cast<long double>(Highest() - x) * odds.psi;
        const long double at = OnWindowScale(logProbability_.At(odds));
        s = SumBinomialTail(Highest(), odds.psi, x, at, above);
        if (WithOtherSide(s, above, odds))
            return s;
    }
    s = SumBinomialWindow(Highest(), t, x);
    return s;
}
