#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <cstdint>

// Independent values of the closed-form measures, from MPFR at 256 bits by
// the textbook formulas (no cancellation matters at that precision), each
// rounded to the nearest long double; the normal quantile is found there by
// bisection on erf or erfc. Only the closed-form fields are filled.
long double ReferenceNormalUpperQuantile(long double upperProbability);
long double ReferenceNormalTwoSidedQuantile(long double level);
EffectMeasures ReferenceClosedFormMeasures(std::int64_t a, std::int64_t b, std::int64_t c,
                                           std::int64_t d, long double level);

// Expects every closed-form field of actual to have the kind of expected and,
// when finite, to lie within 1e-13 relative of it (exactly 0 where expected
// is 0 or below the normal range).
void ExpectClosedFormMeasuresMatch(const EffectMeasures& actual, const EffectMeasures& expected);
