#include "analysis/NoncentralHypergeometric.h"

#include "analysis/TableCells.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Negligible = 0x1p-70L;
constexpr long double Smallest = std::numeric_limits<long double>::min();

// The mode's weight, near the top of the extended range: the weights that
// can still change a probability in the normal range, down to 2^-70 of the
// smallest normal number of the mode's weight, stay normal numbers too, and
// every sum of the window stays below 2^16100.
constexpr long double ModeWeight = 0x1p16000L;
// Weights below this end the walk: with the sum of all weights at least
// ModeWeight, no probability of the normal range can feel them.
constexpr long double Floor = ModeWeight * Negligible * Smallest;

// The first i whose successor weighs no more (the ratio of consecutive
// weights falls with i).
std::int64_t Mode(const FisherMargins& m, long double psi) {
    std::int64_t lo = m.lo, hi = m.hi;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (TableCells(m, mid).Ratio<1>() * psi > 1)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// ln k! by Stirling's series (error below 3e-8 from k = 7 on).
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
// its logarithm from Stirling's series, good to about 1e-7 at the largest
// counts (the margin is 1), tells that without walking the millions of steps
// to it.
bool BeyondRange(const FisherMargins& m, long double t, std::int64_t anchor, std::int64_t mode) {
    if ((anchor > mode ? anchor - mode : mode - anchor) <= WalkWithoutCheck)
        return false;
    const auto logWeight = [&](std::int64_t k) {
        return k * t - LogFactorial(k) - LogFactorial(m.row1 - k) - LogFactorial(m.column1 - k) -
               LogFactorial(m.n - m.row1 - m.column1 + k);
    };
    // ln(Floor / ModeWeight); the quotient itself is below the extended range.
    return logWeight(anchor) - logWeight(mode) < std::log(Negligible) + std::log(Smallest) - 1;
}

// Weights stepped over past the bulk of the distribution go this many at a
// time: one division for all their ratios.
constexpr int SkipLength = 8;

// w times the ratios of Step at x and its next SkipLength - 1 cells, with
// psiSkip = psi^SkipLength. The products stay below 2^512.
template <int Step> long double Skip(TableCells x, long double w, long double psiSkip) {
    long double numerator = x.Numerator<Step>(), denominator = x.Denominator<Step>();
    for (int j = 1; j < SkipLength; ++j) {
        x.Move<Step>();
        numerator = numerator * x.Numerator<Step>();
        denominator = denominator * x.Denominator<Step>();
    }
    return w * (numerator / denominator * psiSkip);
}

// The weights on one side of the mode (Step +1 or -1) in walking order: at
// least as far as reach, then until the rest of the side stays below
// Negligible * reference, where the reference drops to w(reach) once that is
// passed. Ratios fall away from the mode, so the rest after a weight w with
// next ratio q < 1 is below w q / (1 - q). Returns w(reach), or 0 when the
// walk ended before it.
template <int Step>
long double WalkSide(const FisherMargins& m, std::int64_t mode, long double t, long double psi,
                     std::int64_t reach, long double reference, std::vector<WeightTerm>& terms) {
    TableCells x(m, mode);
    long double w = ModeWeight, atReach = mode == reach ? ModeWeight : 0;
    // Past the bulk, SkipLength steps at a time while they stay before reach
    // or above twice the reference; once they do not, the rest is walked
    // singly. psi^SkipLength is formed only once the bulk is passed (most
    // windows of small tables never get there); out of the extended range
    // (|t| from 1,420) it never skips.
    bool bulkDone = false, skipping = true;
    long double psiSkip = 0;
    const std::int64_t end = Step > 0 ? m.hi : m.lo;
    for (std::int64_t k = mode; k != end;) {
        const bool reached = Step > 0 ? k >= reach : k <= reach;
        if (bulkDone && skipping && psiSkip == 0) {
            psiSkip = std::exp(Step * SkipLength * t);
            skipping = psiSkip > 0 && psiSkip < std::numeric_limits<long double>::infinity();
        }
        if (bulkDone && skipping && (Step > 0 ? end - k : k - end) > SkipLength) {
            const long double skipped = Skip<Step>(x, w, psiSkip);
            if ((!reached && (Step > 0 ? k + SkipLength < reach : k - SkipLength > reach)) ||
                (reached && skipped > 2 * reference)) {
                if (skipped < Floor) // and so is w(reach)
                    break;
                w = skipped;
                for (int j = 0; j < SkipLength; ++j)
                    x.Move<Step>();
                k += SkipLength * Step;
                continue;
            }
            skipping = false;
        }
        const long double q = x.Ratio<Step>() * psi;
        const long double next = w * q;
        if (next < Floor)
            break;
        if (q < 1 && next <= Negligible * ModeWeight * (1 - q)) {
            bulkDone = true;
            if (reached && next <= Negligible * reference * (1 - q))
                break;
        }
        w = next;
        x.Move<Step>();
        k += Step;
        terms.push_back({k, w});
        if (k == reach) {
            atReach = w;
            reference = std::min(reference, w);
        }
    }
    return atReach;
}

} // namespace

void WalkWindow(const FisherMargins& m, long double t, std::int64_t anchor,
                std::vector<WeightTerm>& terms) {
    const long double psi = std::exp(t);
    const std::int64_t mode = Mode(m, psi);
    terms.assign(1, {mode, ModeWeight});
    if (BeyondRange(m, t, anchor, mode))
        return;
    // The anchor's side first: the other side's stopping rule needs w(anchor).
    const auto otherReference = [](long double atAnchor) {
        return atAnchor > 0 ? std::min(atAnchor, ModeWeight) : ModeWeight;
    };
    const long double up = psi, down = 1 / psi;
    if (anchor >= mode) {
        const long double atAnchor = WalkSide<1>(m, mode, t, up, anchor, ModeWeight, terms);
        WalkSide<-1>(m, mode, t, down, mode, otherReference(atAnchor), terms);
    } else {
        const long double atAnchor = WalkSide<-1>(m, mode, t, down, anchor, ModeWeight, terms);
        WalkSide<1>(m, mode, t, up, mode, otherReference(atAnchor), terms);
    }
}

namespace {

// The sums of the weights on one side of a (Side -1 below, +1 above) with
// their first two moments about a, from the outer ends of the window inward:
// the other side, then the anchor's side. One side at a time, so that its
// three sums stay on the x87 stack (the six of both sides spilled to memory).
template <int Side>
void SumSide(const std::vector<WeightTerm>& terms, std::int64_t a, long double& sum,
             long double& excess, long double& squares) {
    for (auto term = terms.rbegin(); term != terms.rend(); ++term)
        if (Side < 0 ? term->i < a : term->i > a) {
            const long double k = static_cast<long double>(term->i - a), w = term->w;
            sum = sum + w;
            excess = excess + k * w;
            squares = squares + (k * k) * w;
        }
}

} // namespace

AnchorSums SumAround(const std::vector<WeightTerm>& terms, std::int64_t a) {
    AnchorSums s;
    SumSide<-1>(terms, a, s.below, s.excessBelow, s.squaresBelow);
    SumSide<1>(terms, a, s.above, s.excessAbove, s.squaresAbove);
    std::int64_t farthest = 0;
    for (const WeightTerm& term : terms) {
        if (term.i == a)
            s.at = term.w;
        farthest = std::max(farthest, term.i > a ? term.i - a : a - term.i);
    }
    s.farthest = static_cast<long double>(farthest);
    return s;
}

// Close to the last evaluation, at t0, the sums follow from its sums: each
// weight changes by e^((i - a) dt), dt = t - t0, and the factor e^(a dt)
// common to all cancels in every ratio. Each sum of the window has one sign
// on each side of a, and R, the largest |i - a| of the window, bounds each
// moment by R times the one before. The tails taken to second order,
// S0 + S1 dt + S2 dt^2 / 2, keep 2^-72 of their value where R |dt| <= 2^-24;
// the first moments, taken to first order, where R |dt| <= 2^-36; the squares
// only steer the steps and are kept as they are. The last steps of every root
// are that close: about one evaluation a root fewer.
const AnchorSums& ConditionalSums::At(long double t, Use use) const {
    const long double dt = t - last_.t;
    const long double reach = use == Use::Tails ? 0x1p-24L : 0x1p-36L;
    if (last_.done && last_.sums.farthest * std::fabs(dt) <= reach) {
        const AnchorSums& s = last_.sums;
        const long double half = dt * dt / 2;
        nearby_ = s;
        nearby_.below = s.below + (dt * s.excessBelow + half * s.squaresBelow);
        nearby_.above = s.above + (dt * s.excessAbove + half * s.squaresAbove);
        nearby_.excessBelow = s.excessBelow + dt * s.squaresBelow;
        nearby_.excessAbove = s.excessAbove + dt * s.squaresAbove;
        return nearby_;
    }
    last_.done = true;
    last_.t = t;
    if (!kept_.SumsAt(t, last_.sums)) {
        WalkWindow(m_, t, a_, terms_);
        last_.sums = SumAround(terms_, a_);
    }
    return last_.sums;
}
