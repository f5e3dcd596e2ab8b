#include "analysis/binomial/BinomialWindow.h"

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// w(i + 1) / w(i) at psi = 1: a quotient of two integers below 2^64, each
// exact in the 64-bit significand.
long double RatioUp(std::int64_t trials, std::int64_t i) {
    return static_cast<long double>(trials - i) / static_cast<long double>(i + 1);
}

// ln(1 + e^t), which neither overflows nor loses the small values.
long double LogOnePlusExp(long double t) {
    return t > 0 ? t + std::log1p(ExtendedExp(-t)) : std::log1p(ExtendedExp(t));
}

// Past this distance from the mode the walk to the anchor is first checked.
constexpr std::int64_t WalkWithoutCheck = 4096;

// True when w(anchor) / w(mode) lies below WeightFloor / ModeWeight for
// certain, without walking the millions of steps to it: with k = anchor,
// C(m, k) <= e^(m H(k/m)) (H the entropy of a share) bounds
// ln P(k) by -k ln(k/m) - (m - k) ln(1 - k/m) + k t - m ln(1 + e^t), and
// ln P(mode) >= -ln(m + 1). Its terms are below 2^46, so the bound is good to
// far better than the margin of 1.
bool BeyondRange(std::int64_t trials, long double t, std::int64_t anchor, std::int64_t mode) {
    if (std::abs(anchor - mode) <= WalkWithoutCheck)
        return false;
    const long double m = static_cast<long double>(trials);
    const auto entropyPart = [m](long double k) { return k > 0 ? -k * std::log(k / m) : 0; };
    const long double k = static_cast<long double>(anchor);
    const long double logRatio =
        entropyPart(k) + entropyPart(m - k) + k * t - m * LogOnePlusExp(t) + std::log1p(m);
    return logRatio <
           std::log(WindowRestShare) + std::log(std::numeric_limits<long double>::min()) - 1;
}

// The sums of weights on one side of the anchor, and their moments about it.
struct SideSums {
    long double sum = 0, excess = 0, squares = 0, cubes = 0;
    void Add(long double distance, long double w) {
        const long double du = distance * w, d2u = distance * du;
        sum = sum + w;
        excess = excess + du;
        squares = squares + d2u;
        cubes = cubes + distance * d2u;
    }
    void Join(const SideSums& run) {
        sum = sum + run.sum;
        excess = excess + run.excess;
        squares = squares + run.squares;
        cubes = cubes + run.cubes;
    }
};

// The weights on one side of the mode (Step +1 or -1), walked outward by the
// ratios numerator / denominator * psiStep, whose integer counts step by one
// (m - i over i + 1 upward, i over m - i + 1 downward): those before reach
// into before, w(reach) into atReach, those past it into past, at least as
// far as reach and then until the rest of the side stays below
// WindowRestShare * reference, where the reference drops to w(reach) once
// that is passed. Ratios fall away from the mode, so the rest after a weight
// w with next ratio q < 1 is below w q / (1 - q). Returns the last cell
// walked; atReach stays as it is when the walk ends before reach. Each stretch
// of the walk keeps its sums in a run of its own, local to the loop, whose
// additions wait on no store through a reference, and joins them to before
// or past at its end.
template <int Step>
std::int64_t WalkSide(std::int64_t trials, std::int64_t mode, std::int64_t anchor,
                      long double psiStep, std::int64_t reach, long double reference,
                      SideSums& before, long double& atReach, SideSums& past) {
    const std::int64_t end = Step > 0 ? trials : 0;
    long double numerator = static_cast<long double>(Step > 0 ? trials - mode : mode);
    long double denominator = static_cast<long double>(Step > 0 ? mode + 1 : trials - mode + 1);
    long double distance = static_cast<long double>(mode - anchor), w = ModeWeight;
    std::int64_t k = mode;
    const auto step = [&](long double next) {
        w = next;
        k += Step;
        distance = distance + Step;
        numerator = numerator - 1;
        denominator = denominator + 1;
    };
    SideSums run;
    while (k != reach) {
        const long double next = w * (numerator / denominator * psiStep);
        if (next < WeightFloor) {
            before.Join(run);
            return k;
        }
        step(next);
        if (k == reach) {
            atReach = w;
            reference = std::min(reference, w);
            break;
        }
        run.Add(distance, w);
    }
    before.Join(run);
    run = {};
    const long double rest = WindowRestShare * reference;
    while (k != end) {
        const long double q = numerator / denominator * psiStep, next = w * q;
        if (next < WeightFloor || (q < 1 && next <= rest * (1 - q)))
            break;
        step(next);
        run.Add(distance, w);
    }
    past.Join(run);
    return k;
}

} // namespace

std::int64_t BinomialModeOf(std::int64_t trials, long double psi) {
    std::int64_t lo = 0, hi = trials;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (RatioUp(trials, mid) * psi > 1)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The mode first, then the anchor's side outward from the mode, whose
// w(anchor) the other side's stopping rule needs, then the other side.
SplitMoments SumBinomialWindow(std::int64_t trials, long double t, std::int64_t anchor) {
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = BinomialModeOf(trials, psi);
    SplitMoments s;
    s.cubesKnown = true;
    SideSums below, above;
    long double atAnchor = 0;
    if (mode == anchor)
        atAnchor = ModeWeight;
    else
        (mode < anchor ? below : above).Add(static_cast<long double>(mode - anchor), ModeWeight);
    std::int64_t lowest = mode, highest = mode;
    if (!BeyondRange(trials, t, anchor, mode)) {
        const auto otherReference = [&] {
            return atAnchor > 0 ? std::min(atAnchor, ModeWeight) : ModeWeight;
        };
        long double unused = 0;
        if (anchor >= mode) {
            highest =
                WalkSide<1>(trials, mode, anchor, psi, anchor, ModeWeight, below, atAnchor, above);
            lowest = WalkSide<-1>(trials, mode, anchor, 1 / psi, mode, otherReference(), below,
                                  unused, below);
        } else {
            lowest = WalkSide<-1>(trials, mode, anchor, 1 / psi, anchor, ModeWeight, above,
                                  atAnchor, below);
            highest = WalkSide<1>(trials, mode, anchor, psi, mode, otherReference(), above, unused,
                                  above);
        }
    }
    s.at = atAnchor;
    s.below = below.sum, s.excessBelow = below.excess;
    s.squaresBelow = below.squares, s.cubesBelow = below.cubes;
    s.above = above.sum, s.excessAbove = above.excess;
    s.squaresAbove = above.squares, s.cubesAbove = above.cubes;
    s.farthest = static_cast<long double>(std::max(anchor - lowest, highest - anchor));
    return s;
}
