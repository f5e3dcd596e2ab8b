#pragma once

#include "analysis/numeric/MeasureValue.h"

// The measures of one table of a diagnostic test against the true condition:
// a true positives, b false positives, c false negatives, d true negatives.
// Member names are the names the report tool writes, in its order.
struct DiagnosticMeasures {
    // Six proportions, each with its Wilson and its Clopper-Pearson limits:
    // sensitivity a / (a + c), specificity d / (b + d), the predictive values
    // a / (a + b) and d / (c + d), prevalence (a + c) / n, accuracy (a + d) / n.
    MeasureValue sensitivity;
    MeasureValue sensitivity_wilson_lower;
    MeasureValue sensitivity_wilson_upper;
    MeasureValue sensitivity_exact_lower;
    MeasureValue sensitivity_exact_upper;
    MeasureValue specificity;
    MeasureValue specificity_wilson_lower;
    MeasureValue specificity_wilson_upper;
    MeasureValue specificity_exact_lower;
    MeasureValue specificity_exact_upper;
    MeasureValue ppv;
    MeasureValue ppv_wilson_lower;
    MeasureValue ppv_wilson_upper;
    MeasureValue ppv_exact_lower;
    MeasureValue ppv_exact_upper;
    MeasureValue npv;
    MeasureValue npv_wilson_lower;
    MeasureValue npv_wilson_upper;
    MeasureValue npv_exact_lower;
    MeasureValue npv_exact_upper;
    MeasureValue prevalence;
    MeasureValue prevalence_wilson_lower;
    MeasureValue prevalence_wilson_upper;
    MeasureValue prevalence_exact_lower;
    MeasureValue prevalence_exact_upper;
    MeasureValue accuracy;
    MeasureValue accuracy_wilson_lower;
    MeasureValue accuracy_wilson_upper;
    MeasureValue accuracy_exact_lower;
    MeasureValue accuracy_exact_upper;
    // sensitivity + specificity - 1.
    MeasureValue youden;
    // The likelihood ratios se / (1 - sp) and (1 - se) / sp with their limits
    // by the log method.
    MeasureValue lr_pos;
    MeasureValue lr_neg;
    MeasureValue lr_pos_lower;
    MeasureValue lr_pos_upper;
    MeasureValue lr_neg_lower;
    MeasureValue lr_neg_upper;
    // The diagnostic odds ratio ad / bc with Woolf's interval.
    MeasureValue dor;
    MeasureValue dor_woolf_lower;
    MeasureValue dor_woolf_upper;
    // The predictive values at a stated prevalence.
    MeasureValue ppv_at;
    MeasureValue npv_at;
};
