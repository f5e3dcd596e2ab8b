#include "analysis/conditional/TableDistribution.h"

#include "analysis/conditional/NearbySums.h"
#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/WindowWalk.h"

#include <cmath>

TableDistribution::TableDistribution(const TableMargins& m, std::int64_t a, SumsMethod method)
    : ConditionalDistribution(m.lo, m.hi, a), m_(m) {
    if (method == SumsMethod::Fastest)
        cache_.emplace(m, a);
}

const SplitMoments& TableDistribution::MomentsAt(long double t, SumsUse use) {
    const long double dt = t - last_.t;
    if (cache_ && last_.done && FollowFromThoseAt(last_.sums, dt, use)) {
        ++paths_.followed;
        SumsNear(last_.sums, dt, nearby_);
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
