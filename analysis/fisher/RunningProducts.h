#pragma once

#include "analysis/conditional/TableMargins.h"

#include <cstdint>
#include <optional>
#include <vector>

// The hypergeometric probabilities P(i) behind Fisher's exact test for the
// tables with the margins m, indexed by their cell a = i from lo to hi, by
// the long-standing running products, whose results are reproducible to the
// last bit.

// Passes of the inner loops of ProbabilitiesByProducts over the whole range:
// b_i + c_i + i for each i.
std::int64_t ProductPasses(const TableMargins& m);

// How the run of P(i) beside a, on the side away from the one-sided tail,
// is formed where it lies certainly above the two-sided test's limit: by the
// ratios of the weights from P(a) (neither of Fisher's sums counts them), or
// by the products like every other P(i).
enum class RunBesideA { ByRatios, ByProducts };

// Each P(i) that Fisher's test for cell a may count as the binomial
// coefficient C(a + b, i) divided by two running products, with b_i + c_i + i
// passes for each i; upward tells the one-sided tail (OneSidedIsUpperTail).
// With RunBesideA::ByRatios the run of P(i) beside a on the other side,
// toward the mode, that lie certainly above the two-sided test's limit for
// P(a) follows from P(a) by the ratios of the weights instead, to a few units
// in the 17th significant digit. Returns nothing when the binomial
// coefficient overflows the extended range (a + b from 16,392 on). Element k
// holds P(lo + k).
std::optional<std::vector<long double>>
ProbabilitiesByProducts(const TableMargins& m, std::int64_t a, bool upward,
                        RunBesideA run = RunBesideA::ByRatios);
