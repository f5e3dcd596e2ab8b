#pragma once

#include "analysis/designs/Record.h"

// Two independent groups in the rows, event and no event in the columns:
// the report's values (counts, totals, expected frequencies, the Yates
// condition, the chi-squares and Fisher's probabilities) and every effect
// measure.
extern const RecordDescription IndependentDesign;
