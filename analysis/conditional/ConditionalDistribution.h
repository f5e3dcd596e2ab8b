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

    // The tail of the weights at t with its derivatives (the third where the
    // moments hold their cubes).
    Derivatives TailAt(long double t, TailWeights weights, SumsUse use = SumsUse::Tails);
    // E[X] - x at t with its derivatives, the second and, where the moments
    // hold their cubes, the third central moment.
    Derivatives MeanExcessAt(long double t, SumsUse use = SumsUse::Moments);

private:
    std::int64_t lowest_, highest_, anchor_;
};
