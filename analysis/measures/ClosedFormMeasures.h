#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// The measures with closed forms: g2, g2_p, or_sample, or_woolf_*,
// or_haldane*, rr*, rd*, nnt, nnt_lower, nnt_upper, phi and
// haldane_corrected. Counts are not negative; z is the standard normal
// quantile of the intervals.
void FillClosedFormMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                            long double z, EffectMeasures& measures);
