#include "analysis/stratified/StratumDetails.h"

#include "analysis/numeric/ExtendedExp.h"
#include "analysis/stratified/StratumMargins.h"

#include <algorithm>
#include <cmath>

// The independent design's or_haldane and its limits, without the rest of
// that design's measures: cells of n > 0 with 1/2 added to each when one is
// 0, so that every cell is positive and the ratio and its limits finite.
// Each product of two cells, (2a + 1)(2d + 1) / 4 at most, is exact, and
// the ratio rounded once.
std::vector<StratumDetail> StratumDetails(std::span<const Stratum> strata, long double z) {
    std::vector<StratumDetail> details;
    details.reserve(strata.size());
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        const bool haldane = std::min({t.a, t.b, t.c, t.d}) == 0;
        const long double half = haldane ? 0.5L : 0;
        const long double a = t.a + half, b = t.b + half, c = t.c + half, d = t.d + half;
        const long double ratio = a * d / (b * c);
        const long double spread = ExtendedExp(z * std::sqrt(1 / a + 1 / b + 1 / c + 1 / d));
        details.push_back({.counts = stratum,
                           .or_sample = MeasureValue::Of(ratio),
                           .or_woolf_lower = MeasureValue::Of(ratio / spread),
                           .or_woolf_upper = MeasureValue::Of(ratio * spread),
                           .weight = MeasureValue::Of(static_cast<long double>(t.b * t.c) /
                                                      static_cast<long double>(t.n)),
                           .haldane = haldane});
    }
    return details;
}
