/*
 * Solves tail equations of a binomial distribution for confidence limits on the log-odds scale,
 * and maps them to proportions or odds on request. Each exact limit is a root search begun at a
 * normal approximation, and the mid-p limit of the same end is solved from that exact root. The
 * distribution is passed as mutable because it remembers its last walk, so the order of the solves
 * affects how much is reused. An end without a root stays an empty optional until an accessor
 * gives it a value.
 */
#include "analysis/binomial/BinomialLimits.h"

#include "analysis/measures/ConditionalRoots.h"
#include "analysis/numeric/ExtendedExp.h"
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/numeric/SteeringLog.h"

#include <cmath>
#include <cstdint>
#include <optional>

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
    // For x = 3, m = 10 and side -1: 2.5 successes, 7.5 failures, start ln(1/3) - 0.73 z.
    const long double successes = x + side * 0.5L, failures = m - successes;
    return SteeringLog(successes / failures) + side * z * std::sqrt(1 / successes + 1 / failures);
}

enum class End { Lower, Upper };

// P(X >= x) rises with t, P(X <= x) falls.
std::optional<long double> ExactLimit(BinomialDistribution& X, long double confidenceLevel,
                                      End end) {
    const long double half = (1 - confidenceLevel) / 2;
    const long double z = IntervalQuantile(confidenceLevel);
    const std::int64_t x = X.Anchor(), m = X.Highest();
    // At x = 0 the tail P(X >= 0) is 1 at every t and has no root; the guard also keeps x - 1/2
    // positive for the logarithm.
    if (end == End::Lower && x > 0)
        return TailRoot(X, {0, 1, 1}, half, true, NormalStart(x, m, z, -1));
    if (end == End::Upper && x < m)
        return TailRoot(X, {1, 1, 0}, half, false, NormalStart(x, m, z, 1));
    return std::nullopt;
}

std::optional<long double> MidPLimit(BinomialDistribution& X, long double confidenceLevel, End end,
                                     std::optional<long double> exact) {
    // The mid-p tail has no root here either: at x = 0 the lower one is 1 - P(0)/2, at least 1/2
    // and so above alpha/2.
    if (!exact)
        return std::nullopt;
    return MidPLimitRoot(X, confidenceLevel, end == End::Lower, *exact);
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

LogOddsLimits ExactLimits(BinomialDistribution& X, long double confidenceLevel) {
    // Braced initializers are evaluated left to right, so the lower limit is solved first.
    return {ExactLimit(X, confidenceLevel, End::Lower), ExactLimit(X, confidenceLevel, End::Upper)};
}

ProportionLimits ExactAndMidPLimits(BinomialDistribution& X, long double confidenceLevel) {
    ProportionLimits limits;
    for (const End end : {End::Lower, End::Upper}) {
        const std::optional<long double> exact = ExactLimit(X, confidenceLevel, end);
        const std::optional<long double> midP = MidPLimit(X, confidenceLevel, end, exact);
        (end == End::Lower ? limits.exact.lower : limits.exact.upper) = exact;
        (end == End::Lower ? limits.midP.lower : limits.midP.upper) = midP;
    }
    return limits;
}
