/*
 * Passes one measures object through both fills in turn; a negative count returns it as
 * constructed.
 */
#include "analysis/EffectMeasures.h"

#include "analysis/ClosedFormMeasures.h"
#include "analysis/ConditionalMeasures.h"
#include "analysis/NormalQuantile.h"

EffectMeasures ComputeEffectMeasures(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                     long double confidenceLevel) {
    EffectMeasures measures;
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return measures;
    // The two tails' total: a level of 0.95 leaves 0.05, 0.025 in each.
    const long double alpha = 1 - confidenceLevel;
    FillConditionalMeasures(a, b, c, d, alpha, measures);
    FillClosedFormMeasures(a, b, c, d, NormalTwoSidedQuantile(confidenceLevel), measures);
    return measures;
}
