#pragma once

#include "analysis/designs/Record.h"

// One table of a diagnostic test against the true condition: a true
// positives, b false positives, c false negatives, d true negatives. The
// test's accuracy: sensitivity, specificity, the predictive values (also at
// a stated prevalence), the likelihood ratios and the diagnostic odds ratio.
extern const RecordDescription DiagnosticDesign;
