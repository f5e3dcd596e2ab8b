#include "analysis/conditional/WindowWalk.h"

#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/TableCells.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Negligible = 0x1p-70L;
constexpr long double Smallest = std::numeric_limits<long double>::min();

} // namespace

std::int64_t ModeOf(const FisherMargins& m, long double psi) {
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

namespace {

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
    // ln(WeightFloor / ModeWeight); the quotient itself is below the extended range.
    return logWeight(anchor) - logWeight(mode) < std::log(Negligible) + std::log(Smallest) - 1;
}

// Weights stepped over past the bulk of the distribution go this many at a
// time: one division for all their ratios.
constexpr int SkipLength = 8;

// w times the ratios of Step at x and its next SkipLength - 1 cells, with
// psiSkip = psi^SkipLength. The products stay below 2^512. The integer
// products are formed first and loaded after, signed where they are below
// 2^63: about a tenth faster than loading each as it is formed with the
// correction an unsigned one takes.
template <int Step, bool Signed>
long double Skip(TableCells x, long double w, long double psiSkip) {
    std::uint64_t numerators[SkipLength], denominators[SkipLength];
    for (int j = 0; j < SkipLength; ++j, x.Move<Step>()) {
        numerators[j] = x.NumeratorProduct<Step>();
        denominators[j] = x.DenominatorProduct<Step>();
    }
    long double numerator = TableCells::Load<Signed>(numerators[0]);
    long double denominator = TableCells::Load<Signed>(denominators[0]);
    for (int j = 1; j < SkipLength; ++j) {
        numerator = numerator * TableCells::Load<Signed>(numerators[j]);
        denominator = denominator * TableCells::Load<Signed>(denominators[j]);
    }
    return w * (numerator / denominator * psiSkip);
}

// The weights on one side of the mode (Step +1 or -1) in walking order, each
// handed to a run of add: at least as far as reach, then until the rest of
// the side stays below Negligible * reference, where the reference drops to
// w(reach) once that is passed. Ratios fall away from the mode, so the rest
// after a weight w with next ratio q < 1 is below w q / (1 - q). Returns
// w(reach), or 0 when the walk ended before it.
template <int Step, bool SignedProducts, class Add>
[[gnu::always_inline]] inline long double
WalkSide(const FisherMargins& m, std::int64_t mode, long double t, long double psi,
         std::int64_t reach, long double reference, Add& add) {
    TableCells x(m, mode);
    auto run = add.Start();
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
            psiSkip = ExtendedExp(Step * SkipLength * t);
            skipping = psiSkip > 0 && psiSkip < std::numeric_limits<long double>::infinity();
        }
        if (bulkDone && skipping && (Step > 0 ? end - k : k - end) > SkipLength) {
            const long double skipped = Skip<Step, SignedProducts>(x, w, psiSkip);
            if ((!reached && (Step > 0 ? k + SkipLength < reach : k - SkipLength > reach)) ||
                (reached && skipped > 2 * reference)) {
                if (skipped < WeightFloor) // and so is w(reach)
                    break;
                w = skipped;
                for (int j = 0; j < SkipLength; ++j)
                    x.Move<Step>();
                k += SkipLength * Step;
                continue;
            }
            skipping = false;
        }
        const long double q = x.Ratio<Step, SignedProducts>() * psi;
        const long double next = w * q;
        if (next < WeightFloor)
            break;
        if (next <= Negligible * ModeWeight && q < 1 && next <= Negligible * ModeWeight * (1 - q)) {
            bulkDone = true;
            if (reached && next <= Negligible * reference * (1 - q))
                break;
        }
        w = next;
        x.Move<Step>();
        k += Step;
        run(k, w);
        if (k == reach) {
            atReach = w;
            reference = std::min(reference, w);
        }
    }
    run.End();
    return atReach;
}

// Both sides of the window, the anchor's first: the other side's stopping
// rule needs w(anchor).
template <bool SignedProducts, class Add>
void WalkSides(const FisherMargins& m, long double t, long double psi, std::int64_t anchor,
               std::int64_t mode, Add& add) {
    const auto otherReference = [](long double atAnchor) {
        return atAnchor > 0 ? std::min(atAnchor, ModeWeight) : ModeWeight;
    };
    const long double up = psi, down = 1 / psi;
    if (anchor >= mode) {
        const long double atAnchor =
            WalkSide<1, SignedProducts>(m, mode, t, up, anchor, ModeWeight, add);
        WalkSide<-1, SignedProducts>(m, mode, t, down, mode, otherReference(atAnchor), add);
    } else {
        const long double atAnchor =
            WalkSide<-1, SignedProducts>(m, mode, t, down, anchor, ModeWeight, add);
        WalkSide<1, SignedProducts>(m, mode, t, up, mode, otherReference(atAnchor), add);
    }
}

// The window's weights, each handed to a run of add (add.Start()): the mode
// first, then the anchor's side outward from the mode, then the other side.
template <class Add>
void WalkWindowInto(const FisherMargins& m, long double t, std::int64_t anchor, Add& add) {
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = ModeOf(m, psi);
    auto run = add.Start();
    run(mode, ModeWeight);
    run.End();
    if (BeyondRange(m, t, anchor, mode))
        return;
    if (TableCells::ProductsBelow2To63(m))
        WalkSides<true>(m, t, psi, anchor, mode, add);
    else
        WalkSides<false>(m, t, psi, anchor, mode, add);
}

struct KeepTerms {
    struct Run {
        std::vector<WeightTerm>& terms;
        void operator()(std::int64_t i, long double w) { terms.push_back({i, w}); }
        void End() {}
    };
    Run Start() { return {terms}; }

    std::vector<WeightTerm>& terms;
};

// The sums about the anchor of the weights as they are handed over. The
// weights of one run (a side of the walk from the mode, split at the anchor)
// lie on one side of the anchor, which the sign of their excess tells, and
// the farther of its ends from the anchor is its farthest cell. The run keeps
// its own four sums, local to the walk so that they stay in registers, and
// they join the sums of their side when the run ends.
class AnchorSumsOfWalk {
public:
    explicit AnchorSumsOfWalk(std::int64_t anchor) : anchor_(anchor) { s_.cubesKnown = true; }

    class Run {
    public:
        explicit Run(AnchorSumsOfWalk& owner) : owner_(owner), anchor_(owner.anchor_) {}

        void operator()(std::int64_t i, long double w) {
            if (i == anchor_) {
                End();
                owner_.s_.at = w;
                return;
            }
            if (sum_ == 0)
                first_ = i;
            last_ = i;
            const long double distance = static_cast<long double>(i - anchor_);
            const long double du = distance * w, d2u = distance * du;
            sum_ = sum_ + w;
            excess_ = excess_ + du;
            squares_ = squares_ + d2u;
            cubes_ = cubes_ + distance * d2u;
        }
        void End() {
            owner_.Join(sum_, excess_, squares_, cubes_, first_, last_);
            sum_ = excess_ = squares_ = cubes_ = 0;
        }

    private:
        AnchorSumsOfWalk& owner_;
        std::int64_t anchor_, first_ = 0, last_ = 0;
        long double sum_ = 0, excess_ = 0, squares_ = 0, cubes_ = 0;
    };
    Run Start() { return Run(*this); }

    const AnchorSums& Sums() const { return s_; }

private:
    void Join(long double sum, long double excess, long double squares, long double cubes,
              std::int64_t first, std::int64_t last) {
        if (excess < 0) {
            s_.below = s_.below + sum;
            s_.excessBelow = s_.excessBelow + excess;
            s_.squaresBelow = s_.squaresBelow + squares;
            s_.cubesBelow = s_.cubesBelow + cubes;
        } else if (excess > 0) {
            s_.above = s_.above + sum;
            s_.excessAbove = s_.excessAbove + excess;
            s_.squaresAbove = s_.squaresAbove + squares;
            s_.cubesAbove = s_.cubesAbove + cubes;
        }
        if (sum > 0)
            s_.farthest =
                std::max({s_.farthest, std::fabs(static_cast<long double>(first - anchor_)),
                          std::fabs(static_cast<long double>(last - anchor_))});
    }

    std::int64_t anchor_;
    AnchorSums s_;
};

} // namespace

void WalkWindow(const FisherMargins& m, long double t, std::int64_t anchor,
                std::vector<WeightTerm>& terms) {
    terms.clear();
    KeepTerms keep{terms};
    WalkWindowInto(m, t, anchor, keep);
}

AnchorSums SumWindow(const FisherMargins& m, long double t, std::int64_t anchor) {
    AnchorSumsOfWalk sums(anchor);
    WalkWindowInto(m, t, anchor, sums);
    return sums.Sums();
}

namespace {

// Close to the last evaluation, at t0, the sums follow from its sums: each
// weight changes by e^((i - a) dt), dt = t - t0, and the factor e^(a dt)
// common to all cancels in every ratio. Each sum of the window has one sign
// on each side of a, and R, the largest |i - a| of the window, bounds each
// moment by R times the one before. With the cubes the tails are taken to
// third order, S0 + S1 dt + S2 dt^2/2 + S3 dt^3/6, and the first moments to
// second order; as |i - a|^4 <= R |i - a|^3, what is left out of a side is at
// most |dt|^4 R C / 24 and |dt|^3 R C / 6, C the side's sum of |i - a|^3 w(i),
// times e^(R |dt|) <= 2. Each side's sums then keep 2^-72 of their value, far
// inside what the evaluations themselves keep (their factors e^(k dt) carry
// the rounding of some hundred products, about 2^-57 for the farthest weights).
// Without the cubes (the smooth sums) the tails go to second order, within
// R |dt| <= 2^-24, and the first moments to first order, within 2^-36. The
// squares only steer the steps. The last steps of every root are that close:
// one or two evaluations a root fewer.
bool FollowFromThoseAt(const AnchorSums& s, long double dt, ConditionalSums::Use use) {
    const bool tails = use == ConditionalSums::Use::Tails;
    const long double R = s.farthest, distance = std::fabs(dt);
    if (!s.cubesKnown)
        return R * distance <= (tails ? 0x1p-24L : 0x1p-36L);
    if (R * distance > 0x1p-10L)
        return false;
    const long double cubed = distance * distance * distance;
    const auto keeps = [&](long double sum, long double excess, long double cubes) {
        const long double left = 2 * R * std::fabs(cubes) * cubed;
        return left * distance / 24 <= 0x1p-72L * sum &&
               (tails || left / 6 <= 0x1p-72L * std::fabs(excess));
    };
    return keeps(s.below, s.excessBelow, s.cubesBelow) &&
           keeps(s.above, s.excessAbove, s.cubesAbove);
}

} // namespace

const AnchorSums& ConditionalSums::At(long double t, Use use) const {
    const long double dt = t - last_.t;
    if (last_.done && FollowFromThoseAt(last_.sums, dt, use)) {
        const AnchorSums& s = last_.sums;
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
    if (kept_.SumsAt(t, last_.sums))
        return last_.sums;
    if (const auto wide = WideAnchorSums(m_, t, a_))
        last_.sums = *wide;
    else
        last_.sums = SumWindow(m_, t, a_);
    return last_.sums;
}
