#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <span>

// The Breslow-Day test of a common odds ratio, with and without Tarone's
// correction, at the Mantel-Haenszel estimate or_mh: breslow_day_chisq,
// breslow_day_p, breslow_day_df and the uncorrected pair, over the strata
// whose four margins are all positive.
void FillBreslowDayTest(std::span<const Stratum> strata, const MeasureValue& oddsRatio,
                        StratifiedMeasures& measures);
