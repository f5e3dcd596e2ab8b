#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The hypergeometric probabilities behind Fisher's exact test: P(i) for every
// table with the margins of a, b, c, d, indexed by its cell a = i from lo to
// hi. Counts must not be negative.
struct FisherMargins {
    FisherMargins(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    std::int64_t row1;    // a + b
    std::int64_t column1; // a + c
    std::int64_t n;
    std::int64_t lo; // smallest possible cell a
    std::int64_t hi; // largest possible cell a

    // The variance of cell a given the margins (the hypergeometric
    // distribution).
    long double Variance() const;

    // Passes of the inner loops of ProbabilitiesByProducts over the whole
    // range: b_i + c_i + i for each i.
    std::int64_t ProductPasses() const;
};

// Each P(i) that Fisher's test for cell a may count as the binomial
// coefficient C(a + b, i) divided by two running products, with b_i + c_i + i
// passes for each i; upward tells the one-sided tail (OneSidedIsUpperTail).
// The run of P(i) beside a on the other side, toward the mode, that lie
// certainly above the two-sided test's limit for P(a) is counted by neither
// sum: it follows from P(a) by the ratios of the weights instead, to a few
// units in the 17th significant digit. Returns nothing when the binomial
// coefficient overflows the extended range (a + b from 16,392 on). Element k
// holds P(lo + k).
std::optional<std::vector<long double>> ProbabilitiesByProducts(const FisherMargins& m,
                                                                std::int64_t a, bool upward);

// Fisher's exact probabilities of a table of counts that are not negative,
// for every table of 32-bit counts: two-sided, and one-sided in the direction
// of the observed association. Tables of up to 4,000 passes take the
// probabilities of ProbabilitiesByProducts; all others sum the window of the
// hypergeometric distribution that decides the result at extended precision
// (WalkWindow).
struct FisherResult {
    long double twoSided;
    long double oneSided;
};
// With split, also the weights the probabilities came from, split at a (any
// common scale): the tails at psi = 1 of the conditional measures.
struct WeightsSplitAtA {
    long double below, at, above;
    long double Total() const { return (below + at) + above; }
};
FisherResult FisherProbabilities(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 WeightsSplitAtA* split = nullptr);

// The direction of the observed association, the tail a one-sided
// probability of the table takes: cell a and above when ad >= bc.
bool OneSidedIsUpperTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d);
