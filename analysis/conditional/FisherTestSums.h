#pragma once

// The weights of the distribution of cell a (any common scale) split at the
// observed a: the tails at psi = 1 of the conditional measures.
struct SplitWeights {
    long double below, at, above;
    long double Total() const { return (below + at) + above; }
};

// The sums Fisher's test takes from the distribution at psi = 1: the weights
// not above w(a) times the tie margin (two-sided), those from a on in the
// direction of the association (one-sided), all of them, and all of them
// split at a.
struct FisherTestSums {
    long double twoSided, oneSided, total;
    SplitWeights split;
};
