/*
 * Ties the name of each diagnostic measure to the member of DiagnosticMeasures that holds it, so
 * that code can walk the measures in a loop instead of naming them one by one. The table has the
 * shape TableMeasureFields and TableMeasureRecord take: one turns the names into field
 * descriptions, the other reads the members in the same order. With the five count fields in
 * front, sensitivity would stand at position 5 and npv_at at position 46.
 */
#pragma once

#include "analysis/diagnostic/DiagnosticMeasures.h"
#include "analysis/numeric/MeasureValue.h"

#include <array>
#include <string_view>

// The array's size is written out, so it must grow with each new entry: too many entries do not
// compile, while too few leave a last element with an empty name and a null member pointer, which
// must not be applied to a struct.
struct DiagnosticMeasureField {
    // A view that owns no text; the string literals used here last for the whole program.
    std::string_view name;
    // Applied as measures.*member, so one table serves every DiagnosticMeasures object.
    MeasureValue DiagnosticMeasures::*member;
};

// The measures of the diagnostic design in the order the report tool writes
// them.
inline constexpr std::array<DiagnosticMeasureField, 42> DiagnosticMeasureFields{{
    {"sensitivity", &DiagnosticMeasures::sensitivity},
    {"sensitivity_wilson_lower", &DiagnosticMeasures::sensitivity_wilson_lower},
    {"sensitivity_wilson_upper", &DiagnosticMeasures::sensitivity_wilson_upper},
    {"sensitivity_exact_lower", &DiagnosticMeasures::sensitivity_exact_lower},
    {"sensitivity_exact_upper", &DiagnosticMeasures::sensitivity_exact_upper},
    {"specificity", &DiagnosticMeasures::specificity},
    {"specificity_wilson_lower", &DiagnosticMeasures::specificity_wilson_lower},
    {"specificity_wilson_upper", &DiagnosticMeasures::specificity_wilson_upper},
    {"specificity_exact_lower", &DiagnosticMeasures::specificity_exact_lower},
    {"specificity_exact_upper", &DiagnosticMeasures::specificity_exact_upper},
    {"ppv", &DiagnosticMeasures::ppv},
    {"ppv_wilson_lower", &DiagnosticMeasures::ppv_wilson_lower},
    {"ppv_wilson_upper", &DiagnosticMeasures::ppv_wilson_upper},
    {"ppv_exact_lower", &DiagnosticMeasures::ppv_exact_lower},
    {"ppv_exact_upper", &DiagnosticMeasures::ppv_exact_upper},
    {"npv", &DiagnosticMeasures::npv},
    {"npv_wilson_lower", &DiagnosticMeasures::npv_wilson_lower},
    {"npv_wilson_upper", &DiagnosticMeasures::npv_wilson_upper},
    {"npv_exact_lower", &DiagnosticMeasures::npv_exact_lower},
    {"npv_exact_upper", &DiagnosticMeasures::npv_exact_upper},
    {"prevalence", &DiagnosticMeasures::prevalence},
    {"prevalence_wilson_lower", &DiagnosticMeasures::prevalence_wilson_lower},
    {"prevalence_wilson_upper", &DiagnosticMeasures::prevalence_wilson_upper},
    {"prevalence_exact_lower", &DiagnosticMeasures::prevalence_exact_lower},
    {"prevalence_exact_upper", &DiagnosticMeasures::prevalence_exact_upper},
    {"accuracy", &DiagnosticMeasures::accuracy},
    {"accuracy_wilson_lower", &DiagnosticMeasures::accuracy_wilson_lower},
    {"accuracy_wilson_upper", &DiagnosticMeasures::accuracy_wilson_upper},
    {"accuracy_exact_lower", &DiagnosticMeasures::accuracy_exact_lower},
    {"accuracy_exact_upper", &DiagnosticMeasures::accuracy_exact_upper},
    {"youden", &DiagnosticMeasures::youden},
    {"lr_pos", &DiagnosticMeasures::lr_pos},
    {"lr_neg", &DiagnosticMeasures::lr_neg},
    {"lr_pos_lower", &DiagnosticMeasures::lr_pos_lower},
    {"lr_pos_upper", &DiagnosticMeasures::lr_pos_upper},
    {"lr_neg_lower", &DiagnosticMeasures::lr_neg_lower},
    {"lr_neg_upper", &DiagnosticMeasures::lr_neg_upper},
    {"dor", &DiagnosticMeasures::dor},
    {"dor_woolf_lower", &DiagnosticMeasures::dor_woolf_lower},
    {"dor_woolf_upper", &DiagnosticMeasures::dor_woolf_upper},
    {"ppv_at", &DiagnosticMeasures::ppv_at},
    {"npv_at", &DiagnosticMeasures::npv_at},
}};
