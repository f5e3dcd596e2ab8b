#include "analysis/stratified/StratumDetails.h"

#include "analysis/measures/RatioEstimates.h"
#include "analysis/stratified/StratumMargins.h"

#include <algorithm>

// The independent design's or_haldane and its limits, without the rest of
// that design's measures: cells of n > 0 with 1/2 added to each when one is
// 0, so that every cell is positive and the ratio and its limits finite.
std::vector<StratumDetail> StratumDetails(std::span<const Stratum> strata, long double z) {
    std::vector<StratumDetail> details;
    details.reserve(strata.size());
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        const bool haldane = std::min({t.a, t.b, t.c, t.d}) == 0;
        const long double half = haldane ? 0.5L : 0;
        const RatioEstimate ratio = OddsRatio(t.a + half, t.b + half, t.c + half, t.d + half, z);
        details.push_back({.counts = stratum,
                           .or_sample = ratio.value,
                           .or_woolf_lower = ratio.lower,
                           .or_woolf_upper = ratio.upper,
                           .weight = MeasureValue::Of(static_cast<long double>(t.b * t.c) /
                                                      static_cast<long double>(t.n)),
                           .haldane = haldane});
    }
    return details;
}
