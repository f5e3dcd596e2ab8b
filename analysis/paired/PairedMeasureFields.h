/*
 * Pairs the report name of each paired measure with a pointer to its member, so that a loop over
 * one constant table can reach every value without naming it. A new measure needs its own row and
 * a larger array size: a row too many does not compile, but a row too few does, and leaves an
 * empty name with a null member pointer at the end.
 */
#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/paired/PairedMeasures.h"

#include <array>
#include <string_view>

// For a PairedMeasures m, m.*(field.member) is the value that belongs to field.name: with b = 6
// and c = 3 the row "or_paired" gives 6 / 3 = 2.
struct PairedMeasureField {
    // Does not own its text: the rows below view string literals, which last as long as the
    // program.
    std::string_view name;
    MeasureValue PairedMeasures::*member;
};

// The measures of the paired design in the order the report tool writes them.
inline constexpr std::array<PairedMeasureField, 26> PairedMeasureFields{{
    {"p1", &PairedMeasures::p1},
    {"p2", &PairedMeasures::p2},
    {"mcnemar_chisq", &PairedMeasures::mcnemar_chisq},
    {"mcnemar_p", &PairedMeasures::mcnemar_p},
    {"mcnemar_cc_chisq", &PairedMeasures::mcnemar_cc_chisq},
    {"mcnemar_cc_p", &PairedMeasures::mcnemar_cc_p},
    {"mcnemar_exact_less", &PairedMeasures::mcnemar_exact_less},
    {"mcnemar_exact_greater", &PairedMeasures::mcnemar_exact_greater},
    {"mcnemar_exact_two_sided", &PairedMeasures::mcnemar_exact_two_sided},
    {"mcnemar_midp_two_sided", &PairedMeasures::mcnemar_midp_two_sided},
    {"or_paired", &PairedMeasures::or_paired},
    {"or_paired_exact_lower", &PairedMeasures::or_paired_exact_lower},
    {"or_paired_exact_upper", &PairedMeasures::or_paired_exact_upper},
    {"or_paired_midp_lower", &PairedMeasures::or_paired_midp_lower},
    {"or_paired_midp_upper", &PairedMeasures::or_paired_midp_upper},
    {"or_paired_wald_lower", &PairedMeasures::or_paired_wald_lower},
    {"or_paired_wald_upper", &PairedMeasures::or_paired_wald_upper},
    {"rd_paired", &PairedMeasures::rd_paired},
    {"rd_paired_wald_lower", &PairedMeasures::rd_paired_wald_lower},
    {"rd_paired_wald_upper", &PairedMeasures::rd_paired_wald_upper},
    {"rd_paired_newcombe_lower", &PairedMeasures::rd_paired_newcombe_lower},
    {"rd_paired_newcombe_upper", &PairedMeasures::rd_paired_newcombe_upper},
    {"rd_paired_newcombe_rawphi_lower", &PairedMeasures::rd_paired_newcombe_rawphi_lower},
    {"rd_paired_newcombe_rawphi_upper", &PairedMeasures::rd_paired_newcombe_rawphi_upper},
    {"rd_paired_tango_lower", &PairedMeasures::rd_paired_tango_lower},
    {"rd_paired_tango_upper", &PairedMeasures::rd_paired_tango_upper},
}};
