#include "analysis/binomial/BinomialWindow.h"

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// w(i + 1) / w(i) at psi = 1: a quotient of two integers below 2^64, each
// exact in the 64-bit significand.
long double RatioUp(std::int64_t trials, std::int64_t i) {
    return static_cast<long double>(trials - i) / static_cast<long double>(i + 1);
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

// The weights on one side of start (the mode, or an anchor beyond which the
// ratios fall), Step +1 or -1, walked outward from w(start) = startWeight by
// the ratios numerator / denominator * psiStep, whose integer counts step by
// one (m - i over i + 1 upward, i over m - i + 1 downward): those before reach
// into before, w(reach) into atReach, those past it into past, at least as
// far as reach and then until the rest of the side stays below
// WindowRestShare * reference, where the reference drops to w(reach) once
// that is passed. Ratios fall away from the mode, so the rest after a weight
// w with next ratio q < 1 is below w q / (1 - q); a ratio of 1 or more (a
// tie beside the mode, or its rounding) ends nothing. Returns the last cell
// walked; atReach stays as it is when the walk ends before reach. Each
// stretch of the walk keeps its sums in a run of its own, local to the loop,
// whose additions wait on no store through a reference, and joins them to
// before or past at its end. The counts and the distance stay integers,
// converted where they are used, so that the weight and the four sums keep
// the extended registers.
template <int Step>
std::int64_t WalkSide(std::int64_t trials, std::int64_t start, long double startWeight,
                      std::int64_t anchor, long double psiStep, std::int64_t reach,
                      long double reference, SideSums& before, long double& atReach,
                      SideSums& past) {
    const std::int64_t end = Step > 0 ? trials : 0;
    std::int64_t numerator = Step > 0 ? trials - start : start;
    std::int64_t denominator = Step > 0 ? start + 1 : trials - start + 1;
    long double w = startWeight;
    std::int64_t k = start;
    const auto ratio = [&] {
        return static_cast<long double>(numerator) / static_cast<long double>(denominator) *
               psiStep;
    };
    const auto step = [&](long double next) {
        w = next;
        k += Step;
        --numerator;
        ++denominator;
    };
    SideSums run;
    while (k != reach) {
        const long double next = w * ratio();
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
        run.Add(static_cast<long double>(k - anchor), w);
    }
    before.Join(run);
    run = {};
    const long double rest = WindowRestShare * reference;
    while (k != end) {
        const long double q = ratio(), next = w * q;
        if (next < WeightFloor || next <= rest * (1 - q))
            break;
        step(next);
        run.Add(static_cast<long double>(k - anchor), w);
    }
    past.Join(run);
    return k;
}

} // namespace

// The first i with w(i + 1) <= w(i) solves (m - i) psi <= i + 1, that is
// i >= (m psi - 1) / (1 + psi): that bound, rounded up, is the mode but for
// the rounding of the ratios, which moves it by a cell at most; the ratios,
// which fall with i, then decide it as they do in the walk.
std::int64_t BinomialModeOf(std::int64_t trials, long double psi) {
    const long double m = static_cast<long double>(trials);
    const long double bound = std::ceil((m * psi - 1) / (1 + psi));
    std::int64_t mode = static_cast<std::int64_t>(std::clamp(bound, 0.0L, m));
    while (mode > 0 && RatioUp(trials, mode - 1) * psi <= 1)
        --mode;
    while (mode < trials && RatioUp(trials, mode) * psi > 1)
        ++mode;
    return mode;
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
    const auto otherReference = [&] {
        return atAnchor > 0 ? std::min(atAnchor, ModeWeight) : ModeWeight;
    };
    long double unused = 0;
    std::int64_t lowest, highest;
    if (anchor >= mode) {
        highest = WalkSide<1>(trials, mode, ModeWeight, anchor, psi, anchor, ModeWeight, below,
                              atAnchor, above);
        lowest = WalkSide<-1>(trials, mode, ModeWeight, anchor, 1 / psi, mode, otherReference(),
                              below, unused, below);
    } else {
        lowest = WalkSide<-1>(trials, mode, ModeWeight, anchor, 1 / psi, anchor, ModeWeight, above,
                              atAnchor, below);
        highest = WalkSide<1>(trials, mode, ModeWeight, anchor, psi, mode, otherReference(), above,
                              unused, above);
    }
    s.at = atAnchor;
    s.below = below.sum, s.excessBelow = below.excess;
    s.squaresBelow = below.squares, s.cubesBelow = below.cubes;
    s.above = above.sum, s.excessAbove = above.excess;
    s.squaresAbove = above.squares, s.cubesAbove = above.cubes;
    s.farthest = static_cast<long double>(std::max(anchor - lowest, highest - anchor));
    return s;
}

SplitMoments SumBinomialTail(std::int64_t trials, long double psi, std::int64_t anchor,
                             long double atAnchor, bool above) {
    SplitMoments s;
    s.cubesKnown = true;
    s.at = atAnchor;
    if (atAnchor == 0)
        return s;
    SideSums before, tail;
    long double unused = 0;
    const std::int64_t last = above ? WalkSide<1>(trials, anchor, atAnchor, anchor, psi, anchor,
                                                  atAnchor, before, unused, tail)
                                    : WalkSide<-1>(trials, anchor, atAnchor, anchor, 1 / psi,
                                                   anchor, atAnchor, before, unused, tail);
    (above ? s.above : s.below) = tail.sum;
    (above ? s.excessAbove : s.excessBelow) = tail.excess;
    (above ? s.squaresAbove : s.squaresBelow) = tail.squares;
    (above ? s.cubesAbove : s.cubesBelow) = tail.cubes;
    s.farthest = static_cast<long double>(std::abs(last - anchor));
    return s;
}
