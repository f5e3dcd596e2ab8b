#pragma once

#include "analysis/EffectMeasures.h"

#include <cstdint>

// The measures that come from the distribution of cell a given all four
// margins (Fisher's noncentral hypergeometric): fisher_*, midp_*, or_cmle,
// or_exact_*, or_midp_*, or_mue. Counts are not negative; 0 < alpha < 1 is
// the two tails' total of the intervals.
void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double alpha, EffectMeasures& measures);
