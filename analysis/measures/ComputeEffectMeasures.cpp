/*
 * Turns away a table with a negative count, then lets two fillers write separate members of one
 * result, so neither depends on the other's output.
 */
#include "analysis/measures/ComputeEffectMeasures.h"

#include "analysis/measures/ClosedFormMeasures.h"
#include "analysis/measures/ConditionalMeasures.h"
#include "analysis/numeric/NormalQuantile.h"

EffectMeasures ComputeEffectMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel) {
    EffectMeasures measures;
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return measures;
    FillConditionalMeasures(a, b, c, d, confidenceLevel, measures);
    // The closed forms take the normal quantile, not the level.
    FillClosedFormMeasures(a, b, c, d, IntervalQuantile(confidenceLevel), measures);
    return measures;
}
