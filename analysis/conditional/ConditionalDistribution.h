#pragma once

#include "analysis/conditional/SplitMoments.h"

#include <cstdint>

// The public face of a conditional distribution: an integer statistic X
// given the margins (cell a of one table, Fisher's noncentral hypergeometric
// distribution; the sum of the cells a of strata, their convolution), with
// P_psi(X = i) proportional to f(i) psi^i for i from Lowest() to Highest(),
// seen from one value of it, the anchor (the observed one). At any
// t = ln psi it gives the probability of the anchor, the tails below, at and
// above it, the mean, and the derivatives in t that root solvers use.
// Measures are written against this face only; how the sums are formed is
// the business of each distribution.

// What a caller takes from the sums at full accuracy: the tails about the
// anchor (their moments then only steer the steps), or the first moment as
// well.
enum class SumsUse { Tails, Moments };

// How a distribution forms its sums: by the fastest method that serves, or
// for a reference by the plain walk of the window alone (no cached weights,
// no sums that follow from the last evaluation's, no quadrature).
enum class SumsMethod { Fastest, WalkOnly };

// How many evaluations each method formed: a test reads it to tell that the
// fast paths were taken where they are meant to be.
struct SumsPaths {
    int followed = 0;   // from the sums of the last evaluation close by
    int cached = 0;     // from the cache of weights, by tilting
    int quadrature = 0; // by quadrature and the Euler-Maclaurin formula
    int walked = 0;     // by the walk of the window
};

// A function of t with its derivatives: the value, the slope, the curvature
// where known (else 0) and the third derivative where thirdKnown.
struct Derivatives {
    long double value, slope;
    long double curvature = 0;
    long double third = 0;
    bool thirdKnown = false;
};

// The weights of a tail q = below P(X < x) + at P(X = x) + above P(X > x),
// x the anchor: {0, 1, 1} is P(X >= x), {0, 0.5, 1} the mid-p tail above.
struct TailWeights {
    long double below, at, above;
};

// The tail of the weights from moments about the anchor, with its
// derivatives in t (the third where the moments hold their cubes).
//
// With the tail's moments about the anchor over the total, s0 = q, s1, s2
// and s3, and those of the whole, m1, m2 and m3 (each moment's derivative is
// the next one less itself times m1), the first three derivatives are
//   s1 - q m1,
//   s2 - 2 s1 m1 - q m2 + 2 q m1^2,
//   s3 - 3 s2 m1 - 3 s1 m2 + 6 s1 m1^2 - q m3 + 6 q m1 m2 - 6 q m1^3,
// the last where the sums hold their cubes.
inline Derivatives TailOf(const SplitMoments& s, TailWeights weights) {
    const auto [below, at, above] = weights;
    const long double total = s.Total();
    const long double q = (below * s.below + at * s.at + above * s.above) / total;
    const long double s1 = (below * s.excessBelow + above * s.excessAbove) / total;
    const long double s2 = (below * s.squaresBelow + above * s.squaresAbove) / total;
    const long double m1 = s.Excess(), m2 = s.Squares() / total;
    Derivatives tail{q, s1 - q * m1, s2 - 2 * s1 * m1 - q * m2 + 2 * q * m1 * m1};
    if (s.cubesKnown) {
        const long double s3 = (below * s.cubesBelow + above * s.cubesAbove) / total;
        const long double m3 = s.Cubes() / total;
        tail.third = s3 - 3 * s2 * m1 - 3 * s1 * m2 + 6 * s1 * m1 * m1 - q * m3 + 6 * q * m1 * m2 -
                     6 * q * m1 * m1 * m1;
        tail.thirdKnown = true;
    }
    return tail;
}

// E[X] - x from moments about the anchor, with its derivatives in t: the
// second and, where the moments hold their cubes, the third central moment.
inline Derivatives MeanExcessOf(const SplitMoments& s) {
    const long double excess = s.Excess(), m2 = s.Squares() / s.Total();
    Derivatives mean{excess, m2 - excess * excess};
    if (s.cubesKnown)
        mean.curvature = s.Cubes() / s.Total() - 3 * excess * m2 + 2 * excess * excess * excess;
    return mean;
}

class ConditionalDistribution {
public:
    ConditionalDistribution(std::int64_t lowest, std::int64_t highest, std::int64_t anchor)
        : lowest_(lowest), highest_(highest), anchor_(anchor) {}
    virtual ~ConditionalDistribution() = default;

    std::int64_t Lowest() const { return lowest_; }
    std::int64_t Highest() const { return highest_; }
    std::int64_t Anchor() const { return anchor_; }

    // The weights' moments about the anchor at t, on any common scale; valid
    // until the next call.
    virtual const SplitMoments& MomentsAt(long double t, SumsUse use) = 0;
    virtual const SumsPaths& Paths() const = 0;

    // The tail of the weights at t, and E[X] - x, with their derivatives.
    Derivatives TailAt(long double t, TailWeights weights, SumsUse use = SumsUse::Tails) {
        return TailOf(MomentsAt(t, use), weights);
    }
    Derivatives MeanExcessAt(long double t, SumsUse use = SumsUse::Moments) {
        return MeanExcessOf(MomentsAt(t, use));
    }

private:
    std::int64_t lowest_, highest_, anchor_;
};
