#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/conditional/FisherTestSums.h"

#include <cstdint>

// Fisher's exact probabilities of a table of counts that are not negative,
// for every table of 32-bit counts: two-sided, and one-sided in the direction
// of the observed association. Tables of up to 4,000 passes of the running
// products take the probabilities of ProbabilitiesByProducts; wide
// distributions the quadrature sums (WideFisherSums); all others sum the
// window of the hypergeometric distribution that decides the result at
// extended precision (WalkWindow). SumsMethod::WalkOnly leaves out the
// quadrature and the run of probabilities by ratios, for a reference.
enum class FisherPath { Products, Quadrature, Walk };

struct FisherResult {
    long double twoSided;
    long double oneSided;
    FisherPath path; // how the probabilities were formed
};

// With split, also the weights the probabilities came from, split at a (any
// common scale): the tails at psi = 1 of the conditional measures.
FisherResult FisherProbabilities(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 SplitWeights* split = nullptr,
                                 SumsMethod method = SumsMethod::Fastest);

// The direction of the observed association, the tail a one-sided
// probability of the table takes: cell a and above when ad >= bc.
bool OneSidedIsUpperTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
