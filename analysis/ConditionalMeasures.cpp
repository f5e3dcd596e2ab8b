#include "analysis/ConditionalMeasures.h"

void FillConditionalMeasures(std::int32_t, std::int32_t, std::int32_t, std::int32_t, long double,
                             EffectMeasures&) {}
