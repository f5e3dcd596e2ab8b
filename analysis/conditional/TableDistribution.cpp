#include "analysis/conditional/TableDistribution.h"

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/WindowWalk.h"

#include <cmath>

namespace {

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
// 2^-57 for the farthest weights).
// Without the cubes (the smooth sums) the tails go to second order, within
// R |dt| <= 2^-24, and the first moments to first order, within 2^-36. The
// squares only steer the steps. The last steps of every root are that close:
// one or two evaluations a root fewer.
bool FollowFromThoseAt(const SplitMoments& s, long double dt, SumsUse use) {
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

} // namespace

TableDistribution::TableDistribution(const TableMargins& m, std::int64_t a, SumsMethod method)
    : ConditionalDistribution(m.lo, m.hi, a), m_(m) {
    if (method == SumsMethod::Fastest)
        cache_.emplace(m, a);
}

const SplitMoments& TableDistribution::MomentsAt(long double t, SumsUse use) {
    const long double dt = t - last_.t;
    if (cache_ && last_.done && FollowFromThoseAt(last_.sums, dt, use)) {
        ++paths_.followed;
        const SplitMoments& s = last_.sums;
        const long double half = dt * dt / 2, third = half * dt / 3;
        nearby_ = s;
        nearby_.below =
            s.below + (dt * s.excessBelow + half * s.squaresBelow + third * s.cubesBelow);
        nearby_.above =
            s.above + (dt * s.excessAbove + half * s.squaresAbove + third * s.cubesAbove);
        nearby_.excessBelow = s.excessBelow + (dt * s.squaresBelow + half * s.cubesBelow);
        nearby_.excessAbove = s.excessAbove + (dt * s.squaresAbove + half * s.cubesAbove);
        nearby_.squaresBelow = s.squaresBelow + dt * s.cubesBelow;
        nearby_.squaresAbove = s.squaresAbove + dt * s.cubesAbove;
        return nearby_;
    }
    last_.done = true;
    last_.t = t;
    const std::int64_t a = Anchor();
    if (cache_) {
        if (cache_->SumsAt(t, last_.sums)) {
            ++paths_.cached;
            return last_.sums;
        }
        // A wide distribution is summed by quadrature; every narrower one,
        // and one whose anchor lies too far out for the forms, by the walk.
        if (const auto wide = WideSplitMoments(m_, t, a)) {
            ++paths_.quadrature;
            last_.sums = *wide;
            return last_.sums;
        }
    }
    ++paths_.walked;
    last_.sums = SumWindow(m_, t, a);
    return last_.sums;
}
