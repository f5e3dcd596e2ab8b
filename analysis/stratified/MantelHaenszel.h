#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <span>

// Mantel-Haenszel's odds ratio with the Robins-Breslow-Greenland interval,
// risk ratio with the Greenland-Robins interval and risk difference with
// Sato's: or_mh*, rr_mh*, rd_mh*. Strata have n > 0 and no negative count;
// crossDifferences is SumOfCrossDifferences(strata), z the standard normal
// quantile of the intervals.
void FillMantelHaenszelEstimates(std::span<const Stratum> strata, long double crossDifferences,
                                 long double z, StratifiedMeasures& measures);

// Sum of (a d - b c) / n over the strata: the numerator of the risk
// difference, and the observed minus the expected sum of the cells a.
long double SumOfCrossDifferences(std::span<const Stratum> strata);
