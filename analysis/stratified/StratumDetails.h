#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <span>
#include <vector>

// The details of each stratum (n > 0, no count negative), in order: its
// sample odds ratio with Woolf's interval, Haldane-corrected when a cell is
// 0, and its Mantel-Haenszel weight b c / n. z is the standard normal
// quantile of the intervals.
std::vector<StratumDetail> StratumDetails(std::span<const Stratum> strata, long double z);
