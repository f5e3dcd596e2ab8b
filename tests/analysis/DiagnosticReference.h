#pragma once

#include "analysis/diagnostic/DiagnosticMeasures.h"

#include <cstdint>
#include <optional>

// Every measure of the diagnostic table a b / c d computed independently of
// the program at 256 bits with MPFR by the definitions, rounded to extended
// precision at the end: the Clopper-Pearson limits from the binomial oracle,
// the normal quantile by bisection on erf.
DiagnosticMeasures ReferenceDiagnosticMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                               std::int64_t d, long double level,
                                               std::optional<long double> prevalence);
