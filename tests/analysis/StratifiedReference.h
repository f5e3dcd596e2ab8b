#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <span>

// The closed-form measures of a set of strata (counts not negative; strata
// with n = 0 are dropped) computed independently of the program by their
// textbook definitions: every sum as an exact GMP rational, square roots,
// logarithms, exponentials, the Breslow-Day roots of the quadratic and the
// chi-square probabilities with MPFR at 256 bits, each rounded to extended
// precision at the end. The exact fields (exact_*, or_cmle, or_exact_*)
// stay NA.
StratifiedMeasures ReferenceStratifiedMeasures(std::span<const Stratum> strata, long double level);
