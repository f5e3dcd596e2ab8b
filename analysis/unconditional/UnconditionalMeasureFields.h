/*
 * Ties each unconditional measure to its output name, so that code handling the results can loop
 * over one table.
 */
#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/unconditional/UnconditionalMeasures.h"

#include <array>
#include <string_view>

struct UnconditionalMeasureField {
    std::string_view name;
    // Read from a result as measures.*field.member. The array's size is fixed at 12, so removing
    // an entry without lowering it would still compile and leave an empty name with a null member
    // pointer at the end.
    MeasureValue UnconditionalMeasures::*member;
};

// The unconditional tests in the order the report tool writes them.
inline constexpr std::array<UnconditionalMeasureField, 12> UnconditionalMeasureFields{{
    {"boschloo_two_sided", &UnconditionalMeasures::boschloo_two_sided},
    {"boschloo_less", &UnconditionalMeasures::boschloo_less},
    {"boschloo_greater", &UnconditionalMeasures::boschloo_greater},
    {"boschloo_statistic_two_sided", &UnconditionalMeasures::boschloo_statistic_two_sided},
    {"barnard_two_sided", &UnconditionalMeasures::barnard_two_sided},
    {"barnard_less", &UnconditionalMeasures::barnard_less},
    {"barnard_greater", &UnconditionalMeasures::barnard_greater},
    {"barnard_z", &UnconditionalMeasures::barnard_z},
    {"barnard_unpooled_two_sided", &UnconditionalMeasures::barnard_unpooled_two_sided},
    {"barnard_unpooled_less", &UnconditionalMeasures::barnard_unpooled_less},
    {"barnard_unpooled_greater", &UnconditionalMeasures::barnard_unpooled_greater},
    {"barnard_unpooled_z", &UnconditionalMeasures::barnard_unpooled_z},
}};
