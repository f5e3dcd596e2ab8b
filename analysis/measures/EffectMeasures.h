#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <array>
#include <cstdint>
#include <string_view>

// Effect sizes, their confidence intervals and the further tests of one 2x2
// table a b / c d (rows: the two groups; columns: event / no event). Member
// names are the names the report tool writes.
struct EffectMeasures {
    // Fisher's exact probabilities for every table of 32-bit counts: within
    // FisherTableCapacity the values FisherExact gives, beyond it summed over
    // the window of the distribution that decides them.
    MeasureValue fisher_two_sided;
    MeasureValue fisher_one_sided;
    MeasureValue fisher_less;
    MeasureValue fisher_greater;
    MeasureValue midp_less;
    MeasureValue midp_greater;
    MeasureValue midp_two_sided;
    MeasureValue g2;
    MeasureValue g2_p;
    MeasureValue or_sample;
    MeasureValue or_woolf_lower;
    MeasureValue or_woolf_upper;
    MeasureValue or_haldane;
    MeasureValue or_haldane_lower;
    MeasureValue or_haldane_upper;
    MeasureValue or_cmle;
    MeasureValue or_exact_lower;
    MeasureValue or_exact_upper;
    MeasureValue or_midp_lower;
    MeasureValue or_midp_upper;
    MeasureValue or_mue;
    MeasureValue rr;
    MeasureValue rr_katz_lower;
    MeasureValue rr_katz_upper;
    MeasureValue rr_haldane;
    MeasureValue rr_haldane_lower;
    MeasureValue rr_haldane_upper;
    MeasureValue rd;
    MeasureValue rd_wald_lower;
    MeasureValue rd_wald_upper;
    MeasureValue rd_newcombe_lower;
    MeasureValue rd_newcombe_upper;
    MeasureValue nnt;
    MeasureValue phi;
    // True when any cell was 0 and the Haldane values had 1/2 added to every
    // cell (otherwise they equal the plain ones).
    bool haldane_corrected = false;
};

// Every measure of the table at the given confidence level (0 < level < 1).
// A negative count gives NA for every measure. Raises no error.
EffectMeasures ComputeEffectMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel = 0.95L);

struct EffectMeasureField {
    std::string_view name;
    MeasureValue EffectMeasures::*member;
};

// The measures in the order the report tool writes them (after the report's
// own values and the two Fisher probabilities of the report).
inline constexpr std::array<EffectMeasureField, 32> EffectMeasureFields{{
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
}};
