#pragma once

#include "analysis/paired/PairedMeasures.h"

#include <cstdint>

// The proportions p1 and p2 of the pairs' two answers and their difference
// rd_paired = (b - c) / n with its intervals (Wald's, Newcombe's with the
// corrected and the raw phi, Tango's), at the two-sided normal quantile z.
// Counts are not negative; n = 0 leaves every one NA.
void FillPairedDifference(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                          long double z, PairedMeasures& measures);
