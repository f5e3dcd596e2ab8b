#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// The measures of the conditional distribution of cell a (fisher_*, midp_*,
// or_cmle, or_exact_*, or_midp_*, or_mue) computed independently of the
// program at 256 bits with MPFR, rounded to extended precision at the end;
// the other members stay NA. The intervals are at the confidence level, their
// two tails together 1 - confidenceLevel exactly.
EffectMeasures ConditionalOracle(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                                 long double confidenceLevel);
