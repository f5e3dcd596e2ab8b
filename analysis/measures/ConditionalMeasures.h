#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/fisher/FisherProbabilities.h"
#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// How the conditional measures of a table were formed: Fisher's
// probabilities, and the sums of the roots' evaluations.
struct ConditionalPaths {
    FisherPath fisher;
    SumsPaths sums;
};

// The measures that come from the distribution of cell a given all four
// margins (Fisher's noncentral hypergeometric): fisher_*, midp_*, or_cmle,
// or_exact_*, or_midp_*, or_mue. Counts are not negative; the intervals are
// at the confidence level, 0 < confidenceLevel < 1. SumsMethod::WalkOnly
// forms every sum by the plain walk, for a reference; paths, when given,
// tells how they were formed.
void FillConditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                             long double confidenceLevel, EffectMeasures& measures,
                             SumsMethod method = SumsMethod::Fastest,
                             ConditionalPaths* paths = nullptr);
