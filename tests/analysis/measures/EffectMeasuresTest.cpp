/*
 * Checks how ComputeEffectMeasures treats its inputs: a negative count makes the measures NA, and
 * the confidence level must reach the intervals, judged by the closed-form reference.
 */
#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "tests/analysis/ClosedFormReference.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(EffectMeasuresTest, ANegativeCountGivesNaForEveryMeasure) {
    // Each cell is negative in turn. The last is the smallest int, written as a difference because
    // 2147483648 itself does not fit an int.
    for (const auto& [a, b, c, d] :
         {std::array{-1, 2, 3, 4}, {1, -2, 3, 4}, {1, 2, -3, 4}, {1, 2, 3, -2147483647 - 1}}) {
        const EffectMeasures m = ComputeEffectMeasures(a, b, c, d);
        EXPECT_EQ(m.fisher_two_sided, MeasureValue::NotAvailable());
        EXPECT_EQ(m.fisher_one_sided, MeasureValue::NotAvailable());
        for (const EffectMeasureField& field : EffectMeasureFields)
            EXPECT_EQ(m.*field.member, MeasureValue::NotAvailable()) << field.name;
        EXPECT_FALSE(m.haldane_corrected);
    }
}

TEST(EffectMeasuresTest, IntervalsAreTakenAtTheGivenConfidenceLevel) {
    for (const long double level : {0.95L, 0.5L, 0.9L, 0.999L, 0.2L, 1e-6L, 1 - 0x1p-64L})
        ExpectClosedFormMeasuresMatch(ComputeEffectMeasures(40, 15, 15, 3, level),
                                      ReferenceClosedFormMeasures(40, 15, 15, 3, level));
}

} // namespace
