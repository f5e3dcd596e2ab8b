#pragma once

#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/MeasureValue.h"

#include <cmath>

// The limits ratio e^(-+z sqrt(variance)) of a ratio of counts on the log
// scale (Wald's of the odds of a proportion, Woolf's of an odds ratio, the
// log method's of a ratio of two proportions). The log scale enters only
// through the exponential, so the limits keep the relative accuracy of the
// ratio.
struct LogScaleLimits {
    MeasureValue lower, upper;
};

inline LogScaleLimits LogScaleLimitsOf(long double ratio, long double variance, long double z) {
    const long double spread = ExtendedExp(z * std::sqrt(variance));
    return {MeasureValue::Of(ratio / spread), MeasureValue::Of(ratio * spread)};
}
