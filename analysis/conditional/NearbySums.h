#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/SplitMoments.h"

#include <cmath>

// The sums of a distribution close to its last evaluation, which follow from
// that evaluation's sums without a pass over the weights.

// Close to the last evaluation, at t0, the sums follow from its sums: each
// weight changes by e^((i - a) dt), dt = t - t0, and the factor e^(a dt)
// common to all cancels in every ratio. Each sum of the window has one sign
// on each side of a, and R, the largest |i - a| of the window, bounds each
// moment by R times the one before. With the cubes the tails are taken to
// third order, S0 + S1 dt + S2 dt^2/2 + S3 dt^3/6, and the first moments to
// second order; as |i - a|^4 <= R |i - a|^3, what is left out of a side is at
// most |dt|^4 R C / 24 and |dt|^3 R C / 6, C the side's sum of |i - a|^3 w(i),
// times e^(R |dt|) <= 2. Each side's sums then keep ApproximationShare
// (2^-72) of their value, far inside what the evaluations themselves keep
// (their factors e^(k dt) carry the rounding of some hundred products, about
// 2^-57 for the farthest weights). R is the window's largest |i - a|, or the
// whole range's where a side was formed as the whole less the other.
// Without the cubes (the smooth sums) the tails go to second order, within
// R |dt| <= 2^-24, and the first moments to first order, within 2^-36. The
// squares only steer the steps. The last steps of every root are that close:
// one or two evaluations a root fewer.
inline bool FollowFromThoseAt(const SplitMoments& s, long double dt, SumsUse use) {
    const bool tails = use == SumsUse::Tails;
    const long double R = s.farthest, distance = std::fabs(dt);
    if (!s.cubesKnown)
        return R * distance <= (tails ? 0x1p-24L : 0x1p-36L);
    if (R * distance > 0x1p-10L)
        return false;
    const long double cubed = distance * distance * distance;
    const auto keeps = [&](long double sum, long double excess, long double cubes) {
        const long double left = 2 * R * std::fabs(cubes) * cubed;
        return left * distance / 24 <= ApproximationShare * sum &&
               (tails || left / 6 <= ApproximationShare * std::fabs(excess));
    };
    return keeps(s.below, s.excessBelow, s.cubesBelow) &&
           keeps(s.above, s.excessAbove, s.cubesAbove);
}

// The sums at t0 + dt from those at t0, s, into near: the tails to third
// order, the first moments to second, the squares to first.
inline void SumsNear(const SplitMoments& s, long double dt, SplitMoments& near) {
    const long double half = dt * dt / 2, third = half * dt / 3;
    near = s;
    near.below = s.below + (dt * s.excessBelow + half * s.squaresBelow + third * s.cubesBelow);
    near.above = s.above + (dt * s.excessAbove + half * s.squaresAbove + third * s.cubesAbove);
    near.excessBelow = s.excessBelow + (dt * s.squaresBelow + half * s.cubesBelow);
    near.excessAbove = s.excessAbove + (dt * s.squaresAbove + half * s.cubesAbove);
    near.squaresBelow = s.squaresBelow + dt * s.cubesBelow;
    near.squaresAbove = s.squaresAbove + dt * s.cubesAbove;
}
