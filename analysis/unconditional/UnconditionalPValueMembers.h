#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/unconditional/UnconditionalMeasures.h"

#include <array>

// The p-values' members in the order of AllUnconditionalRegions.
inline constexpr std::array<MeasureValue UnconditionalMeasures::*, 9> UnconditionalPValueMembers{
    &UnconditionalMeasures::boschloo_two_sided,
    &UnconditionalMeasures::boschloo_less,
    &UnconditionalMeasures::boschloo_greater,
    &UnconditionalMeasures::barnard_two_sided,
    &UnconditionalMeasures::barnard_less,
    &UnconditionalMeasures::barnard_greater,
    &UnconditionalMeasures::barnard_unpooled_two_sided,
    &UnconditionalMeasures::barnard_unpooled_less,
    &UnconditionalMeasures::barnard_unpooled_greater,
};
