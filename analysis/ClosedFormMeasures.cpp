/*
 * Leaves the measures exactly as the caller passed them in.
 */
#include "analysis/ClosedFormMeasures.h"

void FillClosedFormMeasures(std::int32_t, std::int32_t, std::int32_t, std::int32_t, long double,
                            EffectMeasures&) {}
