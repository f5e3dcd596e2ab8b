#include "analysis/NoncentralHypergeometric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Negligible = 0x1p-70L;
constexpr long double Smallest = std::numeric_limits<long double>::min();

// The cells of the table whose cell a is i, as extended values. Every product
// of two of them is below 2^64 and so exact in the 64-bit significand.
struct Cells {
    long double i, b, c, d;
    Cells(const FisherMargins& m, std::int64_t cellA)
        : i(static_cast<long double>(cellA)), b(static_cast<long double>(m.row1 - cellA)),
          c(static_cast<long double>(m.column1 - cellA)),
          d(static_cast<long double>(m.n - m.row1 - m.column1 + cellA)) {}
};

// w(i + 1) / w(i) and w(i - 1) / w(i) at psi = 1.
long double UpRatio(const FisherMargins& m, std::int64_t i) {
    const Cells x(m, i);
    return (x.b * x.c) / ((x.i + 1) * (x.d + 1));
}
long double DownRatio(const FisherMargins& m, std::int64_t i) {
    const Cells x(m, i);
    return (x.i * x.d) / ((x.b + 1) * (x.c + 1));
}

// The first i whose successor weighs no more, found by bisection: the ratio
// w(i + 1) / w(i) falls with i.
std::int64_t Mode(const FisherMargins& m, long double psi) {
    std::int64_t lo = m.lo, hi = m.hi;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (UpRatio(m, mid) * psi > 1)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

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

// Past this distance from the mode the walk to the anchor is first checked
// with RoughLogRatio.
constexpr std::int64_t WalkWithoutCheck = 4096;

// The weights on one side of the mode (step +1 or -1), appended in walking
// order: at least as far as reach, then until the rest of the side stays
// below Negligible * reference, where the reference drops to w(reach) once
// that is passed. Ratios fall away from the mode, so the rest after a weight
// w with next ratio q < 1 is below w q / (1 - q).
void WalkSide(const FisherMargins& m, std::int64_t mode, int step, long double psi,
              std::int64_t reach, long double reference, std::vector<long double>& out) {
    long double w = 1;
    for (std::int64_t i = mode; step > 0 ? i < m.hi : i > m.lo; i += step) {
        const long double q = (step > 0 ? UpRatio(m, i) : DownRatio(m, i)) * psi;
        const long double next = w * q;
        if (next < Smallest)
            return;
        const bool reached = step > 0 ? i >= reach : i <= reach;
        if (reached && q < 1 && next <= Negligible * reference * (1 - q))
            return;
        w = next;
        out.push_back(w);
        if (i + step == reach)
            reference = std::min(reference, w);
    }
}

} // namespace

NoncentralWeights WindowedWeights(const FisherMargins& m, long double t, std::int64_t anchor) {
    const long double psi = std::exp(t);
    const std::int64_t mode = Mode(m, psi);
    NoncentralWeights result{mode, {1}};
    const std::int64_t distance = anchor > mode ? anchor - mode : mode - anchor;
    if (distance > WalkWithoutCheck && RoughLogRatio(m, t, anchor, mode) < std::log(Smallest) - 1)
        return result;

    // The anchor's side first: the other side's stopping rule needs w(anchor).
    const int anchorStep = anchor >= mode ? 1 : -1;
    std::vector<long double> anchorSide, otherSide;
    WalkSide(m, mode, anchorStep, anchorStep > 0 ? psi : 1 / psi, anchor, 1, anchorSide);
    const auto reached = static_cast<std::int64_t>(anchorSide.size()) >= distance;
    const long double atAnchor = distance == 0 ? 1 : reached ? anchorSide[distance - 1] : 0;
    const long double reference = atAnchor > 0 ? std::min(atAnchor, 1.0L) : 1;
    WalkSide(m, mode, -anchorStep, anchorStep > 0 ? 1 / psi : psi, mode, reference, otherSide);

    std::vector<long double>& down = anchorStep > 0 ? otherSide : anchorSide;
    const std::vector<long double>& up = anchorStep > 0 ? anchorSide : otherSide;
    result.first = mode - static_cast<std::int64_t>(down.size());
    std::reverse(down.begin(), down.end());
    down.push_back(1);
    down.insert(down.end(), up.begin(), up.end());
    result.weights = std::move(down);
    return result;
}

AnchorSums SumAround(const NoncentralWeights& w, std::int64_t a) {
    AnchorSums s;
    s.at = w.At(a);
    for (std::int64_t i = w.first; i <= std::min(a - 1, w.Last()); ++i) {
        const long double x = w.weights[i - w.first], k = static_cast<long double>(i - a);
        s.below = s.below + x;
        s.excessBelow = s.excessBelow + k * x;
        s.squares = s.squares + (k * k) * x;
    }
    for (std::int64_t i = w.Last(); i >= std::max(a + 1, w.first); --i) {
        const long double x = w.weights[i - w.first], k = static_cast<long double>(i - a);
        s.above = s.above + x;
        s.excessAbove = s.excessAbove + k * x;
        s.squares = s.squares + (k * k) * x;
    }
    return s;
}
