#include "analysis/binomial/BinomialLimits.h"

#include "analysis/measures/ConditionalRoots.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/SteeringLog.h"

#include <cmath>
#include <cstdint>

namespace {

long double Proportion(long double t) {
    const long double odds = ExtendedExp(t);
    return odds / (1 + odds);
}

// A starting point only: the normal limit of the log odds of x - 1/2
// successes (the lower limit, side -1) or x + 1/2 (the upper one, side +1),
// a continuity correction toward the other tail. Where a limit is sought
// both counts it takes are at least 1/2.
long double NormalStart(std::int64_t x, std::int64_t m, long double z, int side) {
    const long double successes = x + side * 0.5L, failures = m - successes;
    return SteeringLog(successes / failures) + side * z * std::sqrt(1 / successes + 1 / failures);
}

} // namespace

long double LogOddsLimits::LowerProportion() const {
    return lower ? Proportion(*lower) : 0;
}

long double LogOddsLimits::UpperProportion() const {
    return upper ? Proportion(*upper) : 1;
}

MeasureValue LogOddsLimits::LowerOdds() const {
    return lower ? MeasureValue::Of(ExtendedExp(*lower)) : MeasureValue::Of(0);
}

MeasureValue LogOddsLimits::UpperOdds() const {
    return upper ? MeasureValue::Of(ExtendedExp(*upper)) : MeasureValue::Infinite();
}

// P(X >= x) rises with t, P(X <= x) falls.
LogOddsLimits ExactLimits(BinomialDistribution& X, long double confidenceLevel) {
    const long double half = (1 - confidenceLevel) / 2;
    const long double z = ApproximateNormalUpperQuantile(half);
    const std::int64_t x = X.Anchor(), m = X.Highest();
    LogOddsLimits exact;
    if (x > 0)
        exact.lower = TailRoot(X, {0, 1, 1}, half, true, NormalStart(x, m, z, -1));
    if (x < m)
        exact.upper = TailRoot(X, {1, 1, 0}, half, false, NormalStart(x, m, z, 1));
    return exact;
}

LogOddsLimits MidPLimits(BinomialDistribution& X, long double confidenceLevel,
                         const LogOddsLimits& exact) {
    const long double half = (1 - confidenceLevel) / 2;
    const bool endByRest = confidenceLevel < 0.5L;
    const bool atLowest = X.Anchor() == 0, atHighest = X.Anchor() == X.Highest();
    LogOddsLimits midP;
    if (exact.lower)
        midP.lower = atHighest && endByRest
                         ? TailRoot(X, {1, 0, 0}, confidenceLevel, false, *exact.lower)
                         : TailRoot(X, {0, 0.5L, 1}, half, true, *exact.lower);
    if (exact.upper)
        midP.upper = atLowest && endByRest
                         ? TailRoot(X, {0, 0, 1}, confidenceLevel, true, *exact.upper)
                         : TailRoot(X, {1, 0.5L, 0}, half, false, *exact.upper);
    return midP;
}
