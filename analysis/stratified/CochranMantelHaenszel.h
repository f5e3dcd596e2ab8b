#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <span>

// The Cochran-Mantel-Haenszel test of a common odds ratio of 1, with and
// without the continuity correction: cmh_chisq, cmh_p and the uncorrected
// pair. crossDifferences is the sum of (a d - b c) / n over the strata, the
// observed minus the expected sum of the cells a.
void FillCochranMantelHaenszelTest(std::span<const Stratum> strata, long double crossDifferences,
                                   StratifiedMeasures& measures);
