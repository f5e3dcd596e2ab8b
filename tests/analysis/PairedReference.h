#pragma once

#include "analysis/paired/PairedMeasures.h"

#include <cstdint>

// Every measure of the paired table a b / c d computed independently of the
// program at 256 bits with MPFR by the definitions, rounded to extended
// precision at the end: McNemar's exact probabilities and the paired odds
// ratio's exact and mid-p limits from the binomial oracle, Tango's limits by
// bisection on the score statistic, the normal quantile by bisection on erf.
PairedMeasures ReferencePairedMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                       std::int64_t d, long double level);
