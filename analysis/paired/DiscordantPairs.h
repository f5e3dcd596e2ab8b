#pragma once

#include "analysis/paired/PairedMeasures.h"

#include <cstdint>

// The measures that the discordant pairs b and c alone decide: McNemar's
// tests (mcnemar_*) and the paired odds ratio with its intervals
// (or_paired*). Counts are not negative; the intervals are at the confidence
// level (0 < level < 1), whose two-sided normal quantile is z.
void FillDiscordantPairMeasures(std::int64_t b, std::int64_t c, long double confidenceLevel,
                                long double z, PairedMeasures& measures);
