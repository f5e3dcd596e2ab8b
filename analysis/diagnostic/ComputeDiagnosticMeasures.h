#pragma once

#include "analysis/diagnostic/DiagnosticMeasures.h"

#include <cstdint>
#include <optional>

// Every measure of the diagnostic table a b / c d at the given confidence
// level (0 < level < 1); ppv_at and npv_at at the prevalence when one is
// given (0 to 1), NA otherwise. A negative count gives NA for every measure.
// Raises no error.
DiagnosticMeasures ComputeDiagnosticMeasures(std::int32_t a, std::int32_t b, std::int32_t c,
                                             std::int32_t d, long double confidenceLevel,
                                             std::optional<long double> prevalence);
