#pragma once

#include "analysis/designs/Record.h"

// One table of pairs, each pair observed twice (before/after, case and
// matched control, two raters): a both yes, b first yes and second no, c
// first no and second yes, d both no. McNemar's tests, the paired odds ratio
// and the paired difference.
extern const RecordDescription PairedDesign;
