#pragma once

#include "analysis/designs/Record.h"
#include "analysis/stratified/StratifiedMeasures.h"

// A set of strata, each a table of the independent design (groups in the
// rows, event and no event in the columns): the Mantel-Haenszel estimates,
// the Cochran-Mantel-Haenszel and Breslow-Day tests and the exact values of
// a common odds ratio, with the strata's own odds ratios as rows.
extern const RecordDescription StratifiedDesign;

// The design's record of a set whose measures are already computed (the
// input's strata): what the window shows, and writes with the design's
// reportOf, without computing it again.
Record StratifiedRecordOf(const RecordInput& input, const StratifiedResult& computed);
