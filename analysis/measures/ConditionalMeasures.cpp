#include "analysis/measures/ConditionalMeasures.h"

#include "analysis/conditional/WindowWalk.h"
#include "analysis/fisher/FisherProbabilities.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/SteeringLog.h"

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
    long double curvature = 0; // the second derivative, where known
    long double third = 0;     // the third derivative, where thirdKnown
    bool thirdKnown = false;
};

// Roots are sought within |t| <= this, where psi and every weight ratio
// times psi stay far inside the extended range.
constexpr long double LargestLogOddsRatio = 11000;

// True when e^lo and e^hi are one extended value or two neighbouring ones:
// no t between them can then give another odds ratio, and near t = 0, where
// t is much finer than psi = e^t, that ends the search many halvings before
// lo and hi are neighbours themselves. From |t| = 1 on t is no finer than
// psi, and a bracket wider than 2^-60 holds odds ratios at least 2^-60
// apart, more than a unit in the last place: no exponential is taken there.
bool NeighbouringOddsRatios(long double lo, long double hi) {
    return hi - lo < 0x1p-60L && std::fabs(lo) < 1 && std::fabs(hi) < 1 &&
           std::nextafter(ExtendedExp(lo), std::numeric_limits<long double>::infinity()) >=
               ExtendedExp(hi);
}

// The root of f in t, to the last bit: Newton steps from t, kept inside the
// bracket of the points evaluated so far; while one side of the bracket is
// still open, a step goes at most `reach` toward the root, and the reach
// doubles each time it is used; bisection where a step would leave the
// bracket. Ends when the bracket holds two neighbouring extended values, or
// two whose odds ratios e^t are neighbours, and returns the one where |f| is
// smaller.
template <class F> long double SolveForLogOddsRatio(F f, long double t, bool rising) {
    long double lo = -LargestLogOddsRatio, hi = LargestLogOddsRatio;
    long double loValue = 0, hiValue = 0; // |f| at lo and hi, once evaluated
    bool loSeen = false, hiSeen = false;
    long double reach = 1;
    for (int iteration = 0; iteration < 400; ++iteration) {
        const Sample s = f(t);
        if (s.value == 0)
            return t;
        const bool rootAbove = (s.value < 0) == rising;
        (rootAbove ? lo : hi) = t;
        (rootAbove ? loValue : hiValue) = std::fabs(s.value);
        (rootAbove ? loSeen : hiSeen) = true;
        if (hi - lo < 0x1p-60L * std::max(1.0L, std::fabs(lo)) &&
            (std::nextafter(lo, hi) == hi || NeighbouringOddsRatios(lo, hi)))
            break;
        // Comparisons with a NaN step are false: no Newton step then. Halley's
        // correction, where the curvature is known and it is modest, saves
        // about one evaluation of each root from a distant start; with the
        // third derivative too, Householder's of the next order, whose step
        // lands close enough for the sums there to follow from these.
        const long double newton = -s.value / s.slope;
        const long double bend = newton * s.curvature / s.slope;
        long double step = newton;
        const long double halley = 1 + bend / 2;
        const long double householder =
            halley / (1 + bend + newton * newton * s.third / (6 * s.slope));
        if (s.thirdKnown && householder > 0.5L && householder < 2)
            step = newton * householder;
        else if (halley > 0.5L && halley < 2)
            step = newton / halley;
        // A step below a quarter of the spacing of t and of the odds ratios
        // about it (a unit in the last place of t is at least |t| 2^-64, one
        // of psi = e^t at least 2^-64 psi): t is the nearest to the root.
        if (std::fabs(step) <= std::max(std::fabs(t), 1.0L) * 0x1p-66L)
            return t;
        const bool forward = rootAbove ? step > 0 : step < 0;
        long double next = forward ? t + step : t;
        if (!(loSeen && hiSeen) && !(forward && std::fabs(step) <= reach)) {
            next = rootAbove ? t + reach : t - reach;
            reach = 2 * reach;
        }
        // Near t = 0, where t is much finer than psi = e^t, a step too short
        // to change psi moves by less than the odds ratio can show (and a
        // walk there would repeat the last one): it goes to the next psi.
        if (std::fabs(next - t) < 0x1p-61L && std::fabs(t) < 0.25L) {
            const long double psi = ExtendedExp(t);
            const long double towards = rootAbove ? psi * 2 : psi / 2;
            const long double spacing = std::fabs(std::nextafter(psi, towards) - psi) / psi;
            if (std::fabs(next - t) < spacing)
                next = rootAbove ? t + spacing : t - spacing;
        }
        // A step below half a unit in the last place tries the neighbour.
        if (next == t)
            next = std::nextafter(t, rootAbove ? hi : lo);
        if (!(next > lo && next < hi))
            next = lo / 2 + hi / 2;
        t = next;
    }
    if (!loSeen || !hiSeen)
        return loSeen ? lo : hi;
    return loValue <= hiValue ? lo : hi;
}

// Tails of the distribution at psi = e^t about a: below, at and above
// weighted by the given factors, over the total, with its derivatives in t.
// With the tail's moments about a over the total, s0 = q, s1, s2 and s3, and
// those of the whole, m1, m2 and m3 (each moment's derivative is the next one
// less itself times m1), the first three derivatives are
//   s1 - q m1,
//   s2 - 2 s1 m1 - q m2 + 2 q m1^2,
//   s3 - 3 s2 m1 - 3 s1 m2 + 6 s1 m1^2 - q m3 + 6 q m1 m2 - 6 q m1^3,
// the last where the sums hold their cubes.
struct Tail {
    long double below, at, above;

    Sample operator()(const AnchorSums& s) const {
        const long double total = s.Total();
        const long double q = (below * s.below + at * s.at + above * s.above) / total;
        const long double s1 = (below * s.excessBelow + above * s.excessAbove) / total;
        const long double s2 = (below * s.squaresBelow + above * s.squaresAbove) / total;
        const long double m1 = s.Excess(), m2 = s.Squares() / total;
        Sample sample{q, s1 - q * m1, s2 - 2 * s1 * m1 - q * m2 + 2 * q * m1 * m1};
        if (s.cubesKnown) {
            const long double s3 = (below * s.cubesBelow + above * s.cubesAbove) / total;
            const long double m3 = s.Cubes() / total;
            sample.third = s3 - 3 * s2 * m1 - 3 * s1 * m2 + 6 * s1 * m1 * m1 - q * m3 +
                           6 * q * m1 * m2 - 6 * q * m1 * m1 * m1;
            sample.thirdKnown = true;
        }
        return sample;
    }
};

class ConditionalDistribution {
public:
    ConditionalDistribution(const FisherMargins& m, std::int64_t a) : sums_(m, a) {}

    const AnchorSums& At(long double t,
                         ConditionalSums::Use use = ConditionalSums::Use::Tails) const {
        return sums_.At(t, use);
    }

    // The t where the tail reaches the target; rising tells how the tail
    // moves with t. Newton's method runs on the logarithm of the tail, which
    // is nearly linear in t where the tail is small; within 2^-10 of the
    // target, on the tail's relative difference from it, which is as nearly
    // linear there and needs no logarithm.
    long double TailRoot(Tail tail, long double target, bool rising, long double start) const {
        const long double logTarget = SteeringLog(target);
        const auto f = [&](long double t) {
            const Sample s = tail(At(t));
            if (s.value <= 0) // below the extended range
                return Sample{-std::numeric_limits<long double>::infinity(), 0};
            const long double difference = s.value / target - 1;
            if (std::fabs(difference) < 0x1p-10L)
                return Sample{difference, s.slope / target, s.curvature / target, s.third / target,
                              s.thirdKnown};
            // The derivatives of ln q, with r1, r2, r3 those of q over q: r1,
            // r2 - r1^2 and r3 - 3 r1 r2 + 2 r1^3.
            const long double r1 = s.slope / s.value, r2 = s.curvature / s.value;
            return Sample{SteeringLog(s.value) - logTarget, r1, r2 - r1 * r1,
                          s.third / s.value - 3 * r1 * r2 + 2 * r1 * r1 * r1, s.thirdKnown};
        };
        return SolveForLogOddsRatio(f, start, rising);
    }

    // The median-unbiased estimate of t: P(X < a) + P(a)/2 = 1/2, that is
    // P(X < a) = P(X > a), with no cancellation at 1/2.
    long double Median(long double start) const {
        const Tail difference{1, 0, -1};
        return SolveForLogOddsRatio([&](long double t) { return difference(At(t)); }, start, false);
    }

    // The conditional maximum-likelihood estimate of t: E[X] = a. E[X] - a
    // has the derivatives m2 - m1^2 and, where the sums hold their cubes,
    // m3 - 3 m1 m2 + 2 m1^3 (the second and third central moments).
    // The start only steers the first step: its sums may follow from the last
    // evaluation's as far as the tails may (the median's, a few units in the
    // last place of t away, is that close).
    long double MaximumLikelihood(long double start) const {
        bool first = true;
        const auto f = [&](long double t) {
            const AnchorSums& s =
                At(t, first ? ConditionalSums::Use::Tails : ConditionalSums::Use::Moments);
            first = false;
            const long double excess = s.Excess(), m2 = s.Squares() / s.Total();
            Sample sample{excess, m2 - excess * excess};
            if (s.cubesKnown)
                sample.curvature =
                    s.Cubes() / s.Total() - 3 * excess * m2 + 2 * excess * excess * excess;
            return sample;
        };
        return SolveForLogOddsRatio(f, start, true);
    }

private:
    ConditionalSums sums_;
};

MeasureValue OddsRatio(long double t) {
    return MeasureValue::Of(ExtendedExp(t));
}

} // namespace

void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double confidenceLevel, EffectMeasures& measures) {
    const long double alpha = 1 - confidenceLevel;
    WeightsSplitAtA psiOne;
    const FisherResult fisher = FisherProbabilities(a, b, c, d, &psiOne);
    measures.fisher_two_sided = MeasureValue::Of(fisher.twoSided);
    measures.fisher_one_sided = MeasureValue::Of(fisher.oneSided);

    const FisherMargins m(a, b, c, d);
    if (m.lo == m.hi) {
        measures.fisher_less = measures.fisher_greater = MeasureValue::Of(1);
        measures.midp_less = measures.midp_greater = MeasureValue::Of(0.5L);
        measures.midp_two_sided = MeasureValue::Of(1);
        return;
    }

    const long double total = psiOne.Total();
    measures.fisher_less = Probability((psiOne.below + psiOne.at) / total);
    measures.fisher_greater = Probability((psiOne.at + psiOne.above) / total);
    const long double midLess = (psiOne.below + psiOne.at / 2) / total;
    const long double midGreater = (psiOne.above + psiOne.at / 2) / total;
    measures.midp_less = Probability(midLess);
    measures.midp_greater = Probability(midGreater);
    measures.midp_two_sided = Probability(2 * std::min(midLess, midGreater));

    const bool atLowest = a == m.lo, atHighest = a == m.hi;
    const MeasureValue zero = MeasureValue::Of(0), infinite = MeasureValue::Infinite();
    // Starting points only, each root is solved to the last bit: for the
    // estimates the log odds ratio with 1/2 added to every cell (finite for
    // every table), for the exact limits the normal approximation of the
    // limits of the table moved half a count toward the other tail (a - 1/2
    // for P(X >= a), as a continuity correction: about one evaluation fewer for
    // small tables); the mid-p limits lie just inside the exact ones. Where
    // a limit is sought, the cells it moves are at least 1.
    const long double z = ApproximateNormalUpperQuantile(alpha / 2);
    // The lower limit (side -1) or the upper one (side +1).
    const auto normalLimit = [&](int side) {
        const long double shift = side * 0.5L;
        const long double a1 = a + shift, b1 = b - shift, c1 = c - shift, d1 = d + shift;
        return SteeringLog((a1 * d1) / (b1 * c1)) +
               side * z * std::sqrt(1 / a1 + 1 / b1 + 1 / c1 + 1 / d1);
    };
    const long double centre = SteeringLog(((a + 0.5L) * (d + 0.5L)) / ((b + 0.5L) * (c + 0.5L)));
    const long double half = alpha / 2;
    const ConditionalDistribution X(m, a);

    // P(X >= a) and P(X > a) + P(a)/2 rise with psi; the lower tails fall.
    // At an end of the range the mid-p tail is P(a)/2, which nears 1/2 only
    // as psi goes to 0 or without bound: below the level 1/2, where P(a)/2 =
    // alpha/2 would keep only the digits of 1/2 - alpha/2, that limit is
    // solved as the rest of the range holding the level, P(X > a) or
    // P(X < a) = 1 - alpha.
    const bool midPEndByRest = confidenceLevel < 0.5L;
    if (atLowest) {
        measures.or_exact_lower = measures.or_midp_lower = zero;
    } else {
        const long double exact = X.TailRoot({0, 1, 1}, half, true, normalLimit(-1));
        measures.or_exact_lower = OddsRatio(exact);
        measures.or_midp_lower = OddsRatio(
            atHighest && midPEndByRest ? X.TailRoot({1, 0, 0}, confidenceLevel, false, exact)
                                       : X.TailRoot({0, 0.5L, 1}, half, true, exact));
    }
    if (atHighest) {
        measures.or_exact_upper = measures.or_midp_upper = infinite;
    } else {
        const long double exact = X.TailRoot({1, 1, 0}, half, false, normalLimit(1));
        measures.or_exact_upper = OddsRatio(exact);
        measures.or_midp_upper = OddsRatio(atLowest && midPEndByRest
                                               ? X.TailRoot({0, 0, 1}, confidenceLevel, true, exact)
                                               : X.TailRoot({1, 0.5L, 0}, half, false, exact));
    }
    if (atLowest || atHighest) {
        measures.or_mue = measures.or_cmle = atLowest ? zero : infinite;
    } else {
        const long double median = X.Median(centre);
        measures.or_mue = OddsRatio(median);
        measures.or_cmle = OddsRatio(X.MaximumLikelihood(median));
    }
}
