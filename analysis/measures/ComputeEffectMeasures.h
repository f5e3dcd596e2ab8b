#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// Every measure of the table at the given confidence level (0 < level < 1).
// A negative count gives NA for every measure. Raises no error.
EffectMeasures ComputeEffectMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel = 0.95L);
