#include "analysis/ConditionalMeasures.h"

#include "analysis/FisherProbabilities.h"
#include "analysis/NoncentralHypergeometric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A probability as shown: within 0 and 1, and 0 below the normal range.
MeasureValue Probability(long double p) {
    return MeasureValue::Of(p < std::numeric_limits<long double>::min() ? 0 : std::min(p, 1.0L));
}

// A function of t = ln psi with its derivative, rising or falling in t.
struct Sample {
    long double value, slope;
};

// Roots are sought within |t| <= this, where psi and every weight ratio
// times psi stay far inside the extended range.
constexpr long double LargestLogOddsRatio = 11000;

// The root of f in t, to the last bit: Newton steps from t, kept inside the
// bracket of the points evaluated so far; while one side of the bracket is
// still open, a step goes at most `reach` toward the root, and the reach
// doubles each time it is used; bisection where a step would leave the
// bracket. Ends when the bracket holds two neighbouring extended values, and
// returns the one where |f| is smaller.
template <class F> long double SolveForLogOddsRatio(F f, long double t, bool rising) {
    constexpr long double unset = std::numeric_limits<long double>::infinity();
    long double lo = -LargestLogOddsRatio, hi = LargestLogOddsRatio;
    long double loValue = unset, hiValue = unset; // |f| at lo and hi
    long double reach = 1;
    for (int iteration = 0; iteration < 400; ++iteration) {
        const Sample s = f(t);
        if (s.value == 0)
            return t;
        const bool rootAbove = (s.value < 0) == rising;
        (rootAbove ? lo : hi) = t;
        (rootAbove ? loValue : hiValue) = std::fabs(s.value);
        if (std::nextafter(lo, hi) == hi)
            break;
        const bool forward = s.slope != 0 && (s.value / s.slope < 0) == rootAbove;
        long double next = forward ? t - s.value / s.slope : t;
        if (loValue == unset || hiValue == unset) {
            const long double limit = rootAbove ? t + reach : t - reach;
            if (!forward || std::fabs(next - t) > reach) {
                next = limit;
                reach = 2 * reach;
            }
        }
        // A step below half a unit in the last place tries the neighbour.
        if (next == t)
            next = std::nextafter(t, rootAbove ? hi : lo);
        if (!(next > lo && next < hi))
            next = lo / 2 + hi / 2;
        t = next;
    }
    return loValue <= hiValue ? lo : hi;
}

// Tails of the distribution at psi = e^t about a: below, at and above
// weighted by the given factors, over the total, with the derivative in t.
struct Tail {
    long double below, at, above;

    Sample operator()(const AnchorSums& s) const {
        const long double total = s.Total();
        const long double q = (below * s.below + at * s.at + above * s.above) / total;
        const long double slope =
            (below * s.excessBelow + above * s.excessAbove) / total - q * s.Excess();
        return {q, slope};
    }
};

class ConditionalDistribution {
public:
    ConditionalDistribution(const FisherMargins& m, std::int64_t a) : m_(m), a_(a) {}

    AnchorSums At(long double t) const { return SumAround(m_, t, a_); }

    // The psi where the tail reaches the target; rising tells how the tail
    // moves with psi.
    MeasureValue TailRoot(Tail tail, long double target, bool rising, long double start) const {
        const auto f = [&](long double t) {
            Sample s = tail(At(t));
            s.value = s.value - target;
            return s;
        };
        return MeasureValue::Of(std::exp(SolveForLogOddsRatio(f, start, rising)));
    }

    // The conditional maximum-likelihood estimate: E_psi[X] = a.
    MeasureValue MaximumLikelihood(long double start) const {
        const auto f = [&](long double t) {
            const AnchorSums s = At(t);
            const long double excess = s.Excess();
            return Sample{excess, s.squares / s.Total() - excess * excess};
        };
        return MeasureValue::Of(std::exp(SolveForLogOddsRatio(f, start, true)));
    }

private:
    const FisherMargins& m_;
    std::int64_t a_;
};

} // namespace

void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double alpha, EffectMeasures& measures) {
    const FisherResult fisher = FisherProbabilities(a, b, c, d);
    measures.fisher_two_sided = MeasureValue::Of(fisher.twoSided);
    measures.fisher_one_sided = MeasureValue::Of(fisher.oneSided);

    const FisherMargins m(a, b, c, d);
    if (m.lo == m.hi) {
        measures.fisher_less = measures.fisher_greater = MeasureValue::Of(1);
        measures.midp_less = measures.midp_greater = MeasureValue::Of(0.5L);
        measures.midp_two_sided = MeasureValue::Of(1);
        return;
    }

    const ConditionalDistribution X(m, a);
    const AnchorSums s = X.At(0);
    const long double total = s.Total();
    measures.fisher_less = Probability((s.below + s.at) / total);
    measures.fisher_greater = Probability((s.at + s.above) / total);
    const long double midLess = (s.below + s.at / 2) / total;
    const long double midGreater = (s.above + s.at / 2) / total;
    measures.midp_less = Probability(midLess);
    measures.midp_greater = Probability(midGreater);
    measures.midp_two_sided = Probability(2 * std::min(midLess, midGreater));

    // The log odds ratio with 1/2 added to every cell: near every root, and
    // finite for every table.
    const long double start = std::log((a + 0.5L) * (d + 0.5L)) - std::log((b + 0.5L) * (c + 0.5L));
    const long double half = alpha / 2;
    const bool atLowest = a == m.lo, atHighest = a == m.hi;
    const MeasureValue zero = MeasureValue::Of(0), infinite = MeasureValue::Infinite();

    // P(X >= a) and P(X > a) + P(a)/2 rise with psi; the lower tails fall.
    measures.or_exact_lower = atLowest ? zero : X.TailRoot({0, 1, 1}, half, true, start);
    measures.or_exact_upper = atHighest ? infinite : X.TailRoot({1, 1, 0}, half, false, start);
    measures.or_midp_lower = atLowest ? zero : X.TailRoot({0, 0.5L, 1}, half, true, start);
    measures.or_midp_upper = atHighest ? infinite : X.TailRoot({1, 0.5L, 0}, half, false, start);
    // P(X < a) + P(a)/2 = 1/2 is P(X < a) = P(X > a): no cancellation at 1/2.
    measures.or_mue = atLowest    ? zero
                      : atHighest ? infinite
                                  : X.TailRoot({1, 0, -1}, 0, false, start);
    measures.or_cmle = atLowest ? zero : atHighest ? infinite : X.MaximumLikelihood(start);
}
