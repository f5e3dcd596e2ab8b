/*
 * Pairs the output name of a measure with a pointer to its member in EffectMeasures, so that a
 * caller can write or look up the measures in one loop. The table is a compile-time constant and
 * its order is the order of output, so moving an entry moves a value in the report. A new measure
 * needs a member in the struct, an entry here and a larger array size: an entry too many does not
 * compile, while one too few leaves a last entry with an empty name and a null member pointer.
 */
#pragma once

#include "analysis/measures/EffectMeasures.h"
#include "analysis/numeric/MeasureValue.h"

#include <array>
#include <string_view>

struct EffectMeasureField {
    std::string_view name;
    // Belongs to no particular table: measures.*field.member reads the value from a given result.
    // The type admits MeasureValue members only, so the bool haldane_corrected cannot be listed.
    MeasureValue EffectMeasures::*member;
};

// The measures in the order the report tool writes them (after the report's
// own values and the two Fisher probabilities of the report).
inline constexpr std::array<EffectMeasureField, 34> EffectMeasureFields{{
    {"fisher_less", &EffectMeasures::fisher_less},
    {"fisher_greater", &EffectMeasures::fisher_greater},
    {"midp_less", &EffectMeasures::midp_less},
    {"midp_greater", &EffectMeasures::midp_greater},
    {"midp_two_sided", &EffectMeasures::midp_two_sided},
    {"g2", &EffectMeasures::g2},
    {"g2_p", &EffectMeasures::g2_p},
    {"or_sample", &EffectMeasures::or_sample},
    {"or_woolf_lower", &EffectMeasures::or_woolf_lower},
    {"or_woolf_upper", &EffectMeasures::or_woolf_upper},
    {"or_haldane", &EffectMeasures::or_haldane},
    {"or_haldane_lower", &EffectMeasures::or_haldane_lower},
    {"or_haldane_upper", &EffectMeasures::or_haldane_upper},
    {"or_cmle", &EffectMeasures::or_cmle},
    {"or_exact_lower", &EffectMeasures::or_exact_lower},
    {"or_exact_upper", &EffectMeasures::or_exact_upper},
    {"or_midp_lower", &EffectMeasures::or_midp_lower},
    {"or_midp_upper", &EffectMeasures::or_midp_upper},
    {"or_mue", &EffectMeasures::or_mue},
    {"rr", &EffectMeasures::rr},
    {"rr_katz_lower", &EffectMeasures::rr_katz_lower},
    {"rr_katz_upper", &EffectMeasures::rr_katz_upper},
    {"rr_haldane", &EffectMeasures::rr_haldane},
    {"rr_haldane_lower", &EffectMeasures::rr_haldane_lower},
    {"rr_haldane_upper", &EffectMeasures::rr_haldane_upper},
    {"rd", &EffectMeasures::rd},
    {"rd_wald_lower", &EffectMeasures::rd_wald_lower},
    {"rd_wald_upper", &EffectMeasures::rd_wald_upper},
    {"rd_newcombe_lower", &EffectMeasures::rd_newcombe_lower},
    {"rd_newcombe_upper", &EffectMeasures::rd_newcombe_upper},
    {"nnt", &EffectMeasures::nnt},
    {"phi", &EffectMeasures::phi},
    {"nnt_lower", &EffectMeasures::nnt_lower},
    {"nnt_upper", &EffectMeasures::nnt_upper},
}};
