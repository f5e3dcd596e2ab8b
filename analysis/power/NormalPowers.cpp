/*
 * Evaluates two closed-form power approximations through one normal distribution function; both
 * divide by the group sizes, which must be positive.
 */
#include "analysis/power/NormalPowers.h"

#include <cmath>

namespace {

// P(Z <= x) of a standard normal Z, keeping the relative accuracy of the
// small lower tail.
long double NormalCdf(long double x) {
    // Using erfc directly avoids the cancellation of 1 - erf when x is far below 0.
    return std::erfc(-x / std::sqrt(2.0L)) / 2;
}

} // namespace

MeasureValue PooledNormalPower(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                               long double z) {
    const long double m1 = static_cast<long double>(n1), m2 = static_cast<long double>(n2);
    const long double pooled = (m1 * p1 + m2 * p2) / (m1 + m2);
    const long double numerator =
        std::fabs(p1 - p2) - z * std::sqrt(pooled * (1 - pooled) * (1 / m1 + 1 / m2));
    const long double variance = p1 * (1 - p1) / m1 + p2 * (1 - p2) / m2;
    // With p1 = 0, p2 = 1 and z = 1.96, one member per group gives the numerator 1 - 1.386 and
    // power 0; ten give 1 - 0.877 and power 1.
    if (variance == 0) {
        if (numerator == 0)
            return MeasureValue::NotAvailable();
        return MeasureValue::Of(numerator > 0 ? 1 : 0);
    }
    return MeasureValue::Of(NormalCdf(numerator / std::sqrt(variance)));
}

MeasureValue ArcsineNormalPower(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                                long double z) {
    const long double m1 = static_cast<long double>(n1), m2 = static_cast<long double>(n2);
    // Stays finite at p = 0 and p = 1, so no special case is needed.
    const long double h = std::fabs(2 * std::asin(std::sqrt(p1)) - 2 * std::asin(std::sqrt(p2)));
    return MeasureValue::Of(NormalCdf(h * std::sqrt(m1 * m2 / (m1 + m2)) - z));
}
