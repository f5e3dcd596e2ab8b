#include "analysis/conditional/WindowWalk.h"

#include "analysis/conditional/TableCells.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr long double Smallest = std::numeric_limits<long double>::min();

} // namespace

std::int64_t ModeOf(const TableMargins& m, long double psi) {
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

// ln k! to about seven digits: by Stirling's series (error below 3e-8 from
// k = 7 on), enough to tell that a weight lies far outside the extended range.
long double ApproximateLogFactorial(std::int64_t k) {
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
bool BeyondRange(const TableMargins& m, long double t, std::int64_t anchor, std::int64_t mode) {
    if ((anchor > mode ? anchor - mode : mode - anchor) <= WalkWithoutCheck)
        return false;
    const auto logWeight = [&](std::int64_t k) {
        return k * t - ApproximateLogFactorial(k) - ApproximateLogFactorial(m.row1 - k) -
               ApproximateLogFactorial(m.column1 - k) -
               ApproximateLogFactorial(m.n - m.row1 - m.column1 + k);
    };
    // ln(WeightFloor / ModeWeight); the quotient itself is below the extended range.
    return logWeight(anchor) - logWeight(mode) < std::log(WindowRestShare) + std::log(Smallest) - 1;
}

// Weights stepped over past the bulk of the distribution go this many at a
// time: one division for all their ratios.
constexpr int SkipLength = 8;

// w times the ratios of Step at x and its next SkipLength - 1 cells, with
// psiSkip = psi^SkipLength. The products stay below 2^512. The integer
// products are formed first and loaded after, signed where they are below
// 2^63, which x87 loads without the correction an unsigned one takes.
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
// the side stays below WindowRestShare * reference, where the reference drops to
// w(reach) once that is passed. Ratios fall away from the mode, so the rest
// after a weight w with next ratio q < 1 is below w q / (1 - q). Returns
// w(reach), or 0 when the walk ended before it.
template <int Step, bool SignedProducts, class Add>
[[gnu::always_inline]] inline long double
WalkSide(const TableMargins& m, std::int64_t mode, long double t, long double psi,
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
        if (next <= WindowRestShare * ModeWeight && q < 1 &&
            next <= WindowRestShare * ModeWeight * (1 - q)) {
            bulkDone = true;
            if (reached && next <= WindowRestShare * reference * (1 - q))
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
void WalkSides(const TableMargins& m, long double t, long double psi, std::int64_t anchor,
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
void WalkWindowInto(const TableMargins& m, long double t, std::int64_t anchor, Add& add) {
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
class SplitMomentsOfWalk {
public:
    explicit SplitMomentsOfWalk(std::int64_t anchor) : anchor_(anchor) { s_.cubesKnown = true; }

    class Run {
    public:
        explicit Run(SplitMomentsOfWalk& owner) : owner_(owner), anchor_(owner.anchor_) {}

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
        SplitMomentsOfWalk& owner_;
        std::int64_t anchor_, first_ = 0, last_ = 0;
        long double sum_ = 0, excess_ = 0, squares_ = 0, cubes_ = 0;
    };
    Run Start() { return Run(*this); }

    const SplitMoments& Sums() const { return s_; }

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
    SplitMoments s_;
};

} // namespace

void WalkWindow(const TableMargins& m, long double t, std::int64_t anchor,
                std::vector<WeightTerm>& terms) {
    terms.clear();
    KeepTerms keep{terms};
    WalkWindowInto(m, t, anchor, keep);
}

SplitMoments SumWindow(const TableMargins& m, long double t, std::int64_t anchor) {
    SplitMomentsOfWalk sums(anchor);
    WalkWindowInto(m, t, anchor, sums);
    return sums.Sums();
}
