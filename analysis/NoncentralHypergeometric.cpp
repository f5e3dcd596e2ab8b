#include "analysis/NoncentralHypergeometric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using noncentral_detail::Smallest;

// ln k! by Stirling's series (error below 1e-9 from k = 7 on).
long double LogFactorial(std::int64_t k) {
    if (k < 7) {
        long double f = 1;
        for (std::int64_t u = 2; u <= k; ++u)
            f = f * u;
        return std::log(f);
    }
    const long double x = k + 1.0L;
    return (x - 0.5L) * std::log(x) - x + std::log(2 * std::numbers::pi_v<long double>) / 2 +
           1 / (12 * x) - 1 / (360 * x * x * x);
}

// ln(w(i) / w(j)) to about 1e-8: enough to tell a weight below the extended
// range without walking the millions of steps to it.
long double RoughLogRatio(const FisherMargins& m, long double t, std::int64_t i, std::int64_t j) {
    const auto logWeight = [&](std::int64_t k) {
        return k * t - LogFactorial(k) - LogFactorial(m.row1 - k) - LogFactorial(m.column1 - k) -
               LogFactorial(m.n - m.row1 - m.column1 + k);
    };
    return logWeight(i) - logWeight(j);
}

// Past this distance from the mode the walk to the anchor is first checked.
constexpr std::int64_t WalkWithoutCheck = 4096;

} // namespace

namespace noncentral_detail {

std::int64_t Mode(const FisherMargins& m, long double psi) {
    std::int64_t lo = m.lo, hi = m.hi;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        const auto b = static_cast<long double>(m.row1 - mid);
        const auto c = static_cast<long double>(m.column1 - mid);
        const auto d = static_cast<long double>(m.n - m.row1 - m.column1 + mid);
        if ((b * c) / ((mid + 1.0L) * (d + 1)) * psi > 1)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool BeyondRange(const FisherMargins& m, long double t, std::int64_t anchor, std::int64_t mode) {
    const std::int64_t distance = anchor > mode ? anchor - mode : mode - anchor;
    return distance > WalkWithoutCheck &&
           RoughLogRatio(m, t, anchor, mode) < std::log(Smallest) - 1;
}

} // namespace noncentral_detail

NoncentralWeights WindowedWeights(const FisherMargins& m, long double t, std::int64_t anchor) {
    // Each side in walking order, then put together from the lowest i.
    std::vector<long double> down, up;
    std::int64_t mode = 0;
    VisitWindow(m, t, anchor, [&](std::int64_t i, long double w) {
        if (up.empty())
            mode = i;
        (i < mode ? down : up).push_back(w);
    });
    NoncentralWeights result{mode - static_cast<std::int64_t>(down.size()), std::move(down)};
    std::reverse(result.weights.begin(), result.weights.end());
    result.weights.insert(result.weights.end(), up.begin(), up.end());
    return result;
}

AnchorSums SumAround(const FisherMargins& m, long double t, std::int64_t a) {
    AnchorSums s;
    VisitWindow(m, t, a, [&](std::int64_t i, long double w) {
        const long double k = static_cast<long double>(i - a);
        if (i < a) {
            s.below = s.below + w;
            s.excessBelow = s.excessBelow + k * w;
        } else if (i > a) {
            s.above = s.above + w;
            s.excessAbove = s.excessAbove + k * w;
        } else {
            s.at = w;
        }
        s.squares = s.squares + (k * k) * w;
    });
    return s;
}
