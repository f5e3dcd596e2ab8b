/*
 * Checks the table, asks for the shares of all nine regions in one call, and turns each into a
 * p-value by storing the upper bound of its supremum; the test statistics are added last. Shares
 * and result members are matched by index alone, so the region list and the member list must keep
 * the same order.
 */
#include "analysis/fisher/Prob.h"
#include "analysis/unconditional/BarnardStatistic.h"
#include "analysis/unconditional/UnconditionalMeasures.h"
#include "analysis/unconditional/UnconditionalPValueMembers.h"
#include "analysis/unconditional/UnconditionalRegions.h"

#include <cmath>

namespace {

// Z = D sqrt(K / V) (BarnardStatistic.h); +-Inf where V = 0 and D != 0.
MeasureValue ZValue(const ExactZ& z, long double k) {
    // Tested before the variance, so that a table with both at 0 gives 0 rather than an infinity.
    if (z.difference == 0)
        return MeasureValue::Of(0);
    if (z.variance == 0)
        return MeasureValue::Infinite(z.difference < 0);
    return MeasureValue::Of(static_cast<long double>(z.difference) *
                            std::sqrt(k / static_cast<long double>(z.variance)));
}

} // namespace

UnconditionalResult ComputeUnconditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c,
                                                 std::int32_t d, std::stop_token stop) {
    UnconditionalResult result;
    if (a < 0 || b < 0 || c < 0 || d < 0) {
        result.error = "a count is negative";
        return result;
    }
    // Widened first, since the sum of two 32-bit counts can overflow.
    const std::int64_t n1 = std::int64_t{a} + b, n2 = std::int64_t{c} + d;
    if (n1 + n2 > LargestUnconditionalTable) {
        result.error = "too large for the unconditional test";
        return result;
    }
    // RegionShares needs both groups non-empty; an empty row leaves the measures at their
    // defaults, with no error.
    if (n1 == 0 || n2 == 0)
        return result;

    // A fresh result, so that p-values already stored are not returned along with the error.
    const auto cancelled = [] {
        UnconditionalResult stopped;
        stopped.error = "cancelled";
        return stopped;
    };
    const auto shares = RegionShares(n1, n2, a, c, AllUnconditionalRegions, stop);
    if (!shares)
        return cancelled();
    UnconditionalMeasures& m = result.measures;
    for (std::size_t r = 0; r < UnconditionalPValueMembers.size(); ++r) {
        const auto bounds = BernsteinSupremum((*shares)[r], stop);
        if (!bounds)
            return cancelled();
        m.*UnconditionalPValueMembers[r] = MeasureValue::Of(bounds->upper);
    }
    m.boschloo_statistic_two_sided = MeasureValue::Of(FisherExact(a, b, c, d, false));
    const long double product = static_cast<long double>(n1 * n2);
    m.barnard_z = ZValue(PooledZ(n1, n2, a, c), static_cast<long double>(n1 + n2) / product);
    m.barnard_unpooled_z = ZValue(UnpooledZ(n1, n2, a, c), product);
    return result;
}
