/*
 * Pairs the name of each pooled measure with a pointer to its member, so that code can loop over
 * the measures of a StratifiedMeasures instead of naming them one by one. The table is a
 * compile-time constant whose order is the order of such a loop.
 */
#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/stratified/StratifiedMeasures.h"

#include <array>
#include <string_view>

// The array's size is written out: an entry removed without lowering it leaves a last element with
// an empty name and a null member pointer, while one entry too many fails to compile.
struct StratifiedMeasureField {
    std::string_view name;
    // Read as measures.*field.member; nothing ties it to name, so the two must be kept in step by
    // hand.
    MeasureValue StratifiedMeasures::*member;
};

// The pooled measures of a set of strata in the order the report tool writes them.
inline constexpr std::array<StratifiedMeasureField, 24> StratifiedMeasureFields{{
    {"or_mh", &StratifiedMeasures::or_mh},
    {"or_mh_lower", &StratifiedMeasures::or_mh_lower},
    {"or_mh_upper", &StratifiedMeasures::or_mh_upper},
    {"rr_mh", &StratifiedMeasures::rr_mh},
    {"rr_mh_lower", &StratifiedMeasures::rr_mh_lower},
    {"rr_mh_upper", &StratifiedMeasures::rr_mh_upper},
    {"rd_mh", &StratifiedMeasures::rd_mh},
    {"rd_mh_lower", &StratifiedMeasures::rd_mh_lower},
    {"rd_mh_upper", &StratifiedMeasures::rd_mh_upper},
    {"cmh_chisq", &StratifiedMeasures::cmh_chisq},
    {"cmh_p", &StratifiedMeasures::cmh_p},
    {"cmh_chisq_uncorrected", &StratifiedMeasures::cmh_chisq_uncorrected},
    {"cmh_p_uncorrected", &StratifiedMeasures::cmh_p_uncorrected},
    {"breslow_day_chisq", &StratifiedMeasures::breslow_day_chisq},
    {"breslow_day_p", &StratifiedMeasures::breslow_day_p},
    {"breslow_day_df", &StratifiedMeasures::breslow_day_df},
    {"breslow_day_uncorrected_chisq", &StratifiedMeasures::breslow_day_uncorrected_chisq},
    {"breslow_day_uncorrected_p", &StratifiedMeasures::breslow_day_uncorrected_p},
    {"exact_less", &StratifiedMeasures::exact_less},
    {"exact_greater", &StratifiedMeasures::exact_greater},
    {"exact_two_sided", &StratifiedMeasures::exact_two_sided},
    {"or_cmle", &StratifiedMeasures::or_cmle},
    {"or_exact_lower", &StratifiedMeasures::or_exact_lower},
    {"or_exact_upper", &StratifiedMeasures::or_exact_upper},
}};
