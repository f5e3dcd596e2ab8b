#include "analysis/conditional/ConditionalDistribution.h"

// With the tail's moments about the anchor over the total, s0 = q, s1, s2
// and s3, and those of the whole, m1, m2 and m3 (each moment's derivative is
// the next one less itself times m1), the first three derivatives are
//   s1 - q m1,
//   s2 - 2 s1 m1 - q m2 + 2 q m1^2,
//   s3 - 3 s2 m1 - 3 s1 m2 + 6 s1 m1^2 - q m3 + 6 q m1 m2 - 6 q m1^3,
// the last where the sums hold their cubes.
Derivatives ConditionalDistribution::TailAt(long double t, TailWeights weights, SumsUse use) {
    const SplitMoments& s = MomentsAt(t, use);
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

Derivatives ConditionalDistribution::MeanExcessAt(long double t, SumsUse use) {
    const SplitMoments& s = MomentsAt(t, use);
    const long double excess = s.Excess(), m2 = s.Squares() / s.Total();
    Derivatives mean{excess, m2 - excess * excess};
    if (s.cubesKnown)
        mean.curvature = s.Cubes() / s.Total() - 3 * excess * m2 + 2 * excess * excess * excess;
    return mean;
}
