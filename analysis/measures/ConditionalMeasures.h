#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// The measures that come from the distribution of cell a given all four
// margins (Fisher's noncentral hypergeometric): fisher_*, midp_*, or_cmle,
// or_exact_*, or_midp_*, or_mue. Counts are not negative; the intervals are
// at the confidence level, 0 < confidenceLevel < 1.
void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double confidenceLevel, EffectMeasures& measures);
