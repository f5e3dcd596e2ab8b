#include "analysis/NoncentralHypergeometric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Negligible = 0x1p-70L;
constexpr long double Smallest = std::numeric_limits<long double>::min();

// The cells of the table whose cell a is i; every product of two of them is
// below 2^64, and so is exact in 64-bit integers and in the 64-bit significand.
struct Cells {
    std::uint64_t i, b, c, d;
    Cells(const FisherMargins& m, std::int64_t cellA)
        : i(cellA), b(m.row1 - cellA), c(m.column1 - cellA), d(m.n - m.row1 - m.column1 + cellA) {}

    long double Up() const { return static_cast<long double>(b * c) / ((i + 1) * (d + 1)); }
    long double Down() const { return static_cast<long double>(i * d) / ((b + 1) * (c + 1)); }
};

// The first i whose successor weighs no more (the ratio of consecutive
// weights falls with i).
std::int64_t Mode(const FisherMargins& m, long double psi) {
    std::int64_t lo = m.lo, hi = m.hi;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (Cells(m, mid).Up() * psi > 1)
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

// Past this distance from the mode the walk to the anchor is first checked.
constexpr std::int64_t WalkWithoutCheck = 4096;

// True when w(anchor) / w(mode) lies below the extended range for certain:
// its logarithm from Stirling's series, good to about 1e-8, tells that without
// walking the millions of steps to it.
bool BeyondRange(const FisherMargins& m, long double t, std::int64_t anchor, std::int64_t mode) {
    if ((anchor > mode ? anchor - mode : mode - anchor) <= WalkWithoutCheck)
        return false;
    const auto logWeight = [&](std::int64_t k) {
        return k * t - LogFactorial(k) - LogFactorial(m.row1 - k) - LogFactorial(m.column1 - k) -
               LogFactorial(m.n - m.row1 - m.column1 + k);
    };
    return logWeight(anchor) - logWeight(mode) < std::log(Smallest) - 1;
}

// The weights on one side of the mode (Step +1 or -1) in walking order: at
// least as far as reach, then until the rest of the side stays below
// Negligible * reference, where the reference drops to w(reach) once that is
// passed. Ratios fall away from the mode, so the rest after a weight w with
// next ratio q < 1 is below w q / (1 - q). Returns w(reach), or 0 when the
// walk ended before it.
template <int Step>
long double WalkSide(const FisherMargins& m, std::int64_t mode, long double psi, std::int64_t reach,
                     long double reference, std::vector<long double>& out) {
    Cells x(m, mode);
    long double w = 1, atReach = mode == reach ? 1 : 0;
    long double limit = Negligible * reference;
    for (std::int64_t k = mode; k != (Step > 0 ? m.hi : m.lo); k += Step) {
        const long double q = (Step > 0 ? x.Up() : x.Down()) * psi;
        const long double next = w * q;
        if (next < Smallest)
            break;
        if ((Step > 0 ? k >= reach : k <= reach) && q < 1 && next <= limit * (1 - q))
            break;
        w = next;
        out.push_back(w);
        x.i += Step, x.b -= Step, x.c -= Step, x.d += Step;
        if (k + Step == reach) {
            atReach = w;
            limit = Negligible * std::min(reference, w);
        }
    }
    return atReach;
}

// Adds the n weights w[0], w[1], ... at distances k, k + step, ... from the
// anchor, from the last one back to the first.
void AddRun(const long double* w, std::size_t n, long double k, int step, long double& sum,
            long double& excess, long double& squares) {
    for (std::size_t j = n; j-- > 0;) {
        const long double kj = k + static_cast<long double>(j) * step;
        sum = sum + w[j];
        excess = excess + kj * w[j];
        squares = squares + (kj * kj) * w[j];
    }
}

} // namespace

void WalkWindow(const FisherMargins& m, long double t, std::int64_t anchor, WindowSides& sides) {
    const long double psi = std::exp(t);
    sides.mode = Mode(m, psi);
    sides.up.assign(1, 1.0L);
    sides.down.clear();
    if (BeyondRange(m, t, anchor, sides.mode))
        return;
    // The anchor's side first: the other side's stopping rule needs w(anchor).
    const auto otherReference = [](long double atAnchor) {
        return atAnchor > 0 ? std::min(atAnchor, 1.0L) : 1;
    };
    if (anchor >= sides.mode) {
        const long double atAnchor = WalkSide<1>(m, sides.mode, psi, anchor, 1, sides.up);
        WalkSide<-1>(m, sides.mode, 1 / psi, sides.mode, otherReference(atAnchor), sides.down);
    } else {
        const long double atAnchor = WalkSide<-1>(m, sides.mode, 1 / psi, anchor, 1, sides.down);
        WalkSide<1>(m, sides.mode, psi, sides.mode, otherReference(atAnchor), sides.up);
    }
}

NoncentralWeights WindowedWeights(const FisherMargins& m, long double t, std::int64_t anchor) {
    WindowSides sides;
    WalkWindow(m, t, anchor, sides);
    NoncentralWeights result{sides.mode - static_cast<std::int64_t>(sides.down.size()),
                             std::move(sides.down)};
    std::reverse(result.weights.begin(), result.weights.end());
    result.weights.insert(result.weights.end(), sides.up.begin(), sides.up.end());
    return result;
}

AnchorSums SumAround(const WindowSides& sides, std::int64_t a) {
    AnchorSums s;
    const std::int64_t mode = sides.mode;
    const auto up = static_cast<std::int64_t>(sides.up.size());
    const auto down = static_cast<std::int64_t>(sides.down.size());
    // Index of a in each side, clamped to the side's ends.
    const std::int64_t upA = std::clamp<std::int64_t>(a - mode, -1, up);
    const std::int64_t downA = std::clamp<std::int64_t>(mode - 1 - a, -1, down);
    if (upA >= 0 && upA < up)
        s.at = sides.up[upA];
    if (downA >= 0 && downA < down)
        s.at = sides.down[downA];

    const auto run = [&](const std::vector<long double>& w, std::int64_t from, std::int64_t to,
                         std::int64_t firstCell, int step, long double& sum, long double& excess) {
        if (from < to)
            AddRun(w.data() + from, static_cast<std::size_t>(to - from),
                   static_cast<long double>(firstCell + from * step - a), step, sum, excess,
                   s.squares);
    };
    // Up side: w(mode + j); cells below a for j < upA, above for j > upA.
    run(sides.up, 0, std::max<std::int64_t>(upA, 0), mode, 1, s.below, s.excessBelow);
    run(sides.up, upA + 1, up, mode, 1, s.above, s.excessAbove);
    // Down side: w(mode - 1 - j); above a for j < downA, below for j > downA.
    run(sides.down, 0, std::max<std::int64_t>(downA, 0), mode - 1, -1, s.above, s.excessAbove);
    run(sides.down, downA + 1, down, mode - 1, -1, s.below, s.excessBelow);
    return s;
}
