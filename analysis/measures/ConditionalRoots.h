#pragma once

#include "analysis/conditional/ConditionalDistribution.h"

// The roots in t = ln psi that the conditional measures of any conditional
// distribution take, each solved to the last bit from a starting point that
// only steers the first steps.

// The t where the tail with the given weights reaches the target; rising
// tells how the tail moves with t.
long double TailRoot(ConditionalDistribution& X, TailWeights tail, long double target, bool rising,
                     long double start);

// The median-unbiased estimate of t: P(X < x) + P(x)/2 = 1/2.
long double MedianUnbiasedRoot(ConditionalDistribution& X, long double start);

// The conditional maximum-likelihood estimate of t: E[X] = x.
long double MaximumLikelihoodRoot(ConditionalDistribution& X, long double start);
