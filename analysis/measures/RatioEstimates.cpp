#include "analysis/measures/RatioEstimates.h"

#include "analysis/numeric/ExtendedExp.h"

#include <cmath>

namespace {

// ratio e^(-+z sqrt(variance)): Woolf's interval of the odds ratio and Katz's
// of the relative risk. The log scale enters only through the exponential,
// so the limits keep the relative accuracy of the ratio.
void SetLogInterval(long double ratio, long double variance, long double z,
                    RatioEstimate& estimate) {
    const long double spread = ExtendedExp(z * std::sqrt(variance));
    estimate.lower = MeasureValue::Of(ratio / spread);
    estimate.upper = MeasureValue::Of(ratio * spread);
}

} // namespace

RatioEstimate OddsRatio(long double a, long double b, long double c, long double d, long double z) {
    const long double ad = a * d;
    const long double bc = b * c;
    RatioEstimate estimate;
    if (bc == 0) {
        if (ad > 0)
            estimate.value = MeasureValue::Infinite();
        return estimate;
    }
    estimate.value = MeasureValue::Of(ad / bc);
    if (ad > 0)
        SetLogInterval(ad / bc, 1 / a + 1 / b + 1 / c + 1 / d, z, estimate);
    return estimate;
}

// Katz's variance 1/a - 1/n1 + 1/c - 1/n2 is formed as b / (a n1) + d / (c n2),
// which cancels nothing.
RatioEstimate RelativeRisk(long double a, long double b, long double c, long double d,
                           long double z) {
    const long double n1 = a + b;
    const long double n2 = c + d;
    RatioEstimate estimate;
    if (n1 == 0 || n2 == 0 || (a == 0 && c == 0))
        return estimate;
    if (c == 0) {
        estimate.value = MeasureValue::Infinite();
        return estimate;
    }
    const long double rr = a * n2 / (c * n1);
    estimate.value = MeasureValue::Of(rr);
    if (a > 0)
        SetLogInterval(rr, b / (a * n1) + d / (c * n2), z, estimate);
    return estimate;
}
