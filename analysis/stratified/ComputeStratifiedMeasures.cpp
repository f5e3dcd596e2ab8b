/*
 * Checks a set of strata, drops the empty ones and fills one StratifiedResult from the rest. The
 * kept strata, the normal quantile z and the sum of cross differences are each computed once and
 * shared by the steps that follow, which write into the same measures. The Breslow-Day step reads
 * or_mh, so it has to run after the Mantel-Haenszel one.
 */
#include "analysis/numeric/NormalQuantile.h"
#include "analysis/stratified/BreslowDay.h"
#include "analysis/stratified/CochranMantelHaenszel.h"
#include "analysis/stratified/CommonOddsRatio.h"
#include "analysis/stratified/MantelHaenszel.h"
#include "analysis/stratified/StratifiedMeasures.h"
#include "analysis/stratified/StratumDetails.h"
#include "analysis/stratified/StratumMargins.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

StratifiedResult ComputeStratifiedMeasures(std::span<const Stratum> strata,
                                           long double confidenceLevel, std::stop_token stop) {
    StratifiedResult result;
    if (strata.size() > MostStrata) {
        result.error = "too many strata";
        return result;
    }
    const auto negative = [](const Stratum& s) {
        return std::any_of(s.begin(), s.end(), [](std::int32_t count) { return count < 0; });
    };
    // Tested before any margin is formed: counts 5, -5, 0, 0 would give n = 0 and pass for an
    // empty stratum.
    if (std::any_of(strata.begin(), strata.end(), negative)) {
        result.error = "a count is negative";
        return result;
    }

    std::vector<Stratum> kept;
    kept.reserve(strata.size());
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        // The estimates divide by n, so an empty stratum would put 0 / 0 into their sums.
        if (t.n > 0)
            kept.push_back(stratum);
        result.n += t.n;
    }

    const long double z = IntervalQuantile(confidenceLevel);
    StratifiedMeasures& measures = result.measures;
    const long double crossDifferences = SumOfCrossDifferences(kept);
    FillMantelHaenszelEstimates(kept, crossDifferences, z, measures);
    FillCochranMantelHaenszelTest(kept, crossDifferences, measures);
    FillBreslowDayTest(kept, measures.or_mh, measures);

    // Not const, so that its error can be moved out below.
    CommonOddsRatio exact = ComputeCommonOddsRatio(kept, confidenceLevel, stop);
    measures.exact_less = exact.exact_less;
    measures.exact_greater = exact.exact_greater;
    measures.exact_two_sided = exact.exact_two_sided;
    measures.or_cmle = exact.or_cmle;
    measures.or_exact_lower = exact.or_exact_lower;
    measures.or_exact_upper = exact.or_exact_upper;
    result.error = std::move(exact.error);

    result.strata = StratumDetails(kept, z);
    return result;
}
