/*
 * Turns the confidence level into one z and hands it to two fillers, which write separate members
 * of the same result.
 */
#include "analysis/paired/ComputePairedMeasures.h"

#include "analysis/numeric/NormalQuantile.h"
#include "analysis/paired/DiscordantPairs.h"
#include "analysis/paired/PairedDifference.h"

PairedMeasures ComputePairedMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel) {
    PairedMeasures measures;
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return measures;
    const long double z = IntervalQuantile(confidenceLevel);
    // The level goes along with z because the exact and mid-p limits are found from it.
    FillDiscordantPairMeasures(b, c, confidenceLevel, z, measures);
    FillPairedDifference(a, b, c, d, z, measures);
    return measures;
}
