#pragma once

#include "analysis/paired/PairedMeasures.h"

#include <cstdint>

// Every measure of the paired table a b / c d at the given confidence level
// (0 < level < 1). A negative count gives NA for every measure. Raises no
// error.
PairedMeasures ComputePairedMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel);
