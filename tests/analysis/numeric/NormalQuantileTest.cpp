#include "analysis/numeric/NormalQuantile.h"

#include "tests/analysis/ClosedFormReference.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// Units in the last place between value and the reference.
long double Ulps(long double value, long double reference) {
    const long double r = std::fabs(reference);
    return std::fabs(value - reference) / (std::nextafter(r, 2 * r + 1) - r);
}

// erfl and erfcl are accurate to about a unit in the last place, and so is
// the root refined on them.
TEST(NormalQuantileTest, UpperQuantileIsTheRootOfErfcToAUnitInTheLastPlace) {
    for (const long double p : {0.025L, 0.005L, 0.05L, 0.1L, 0.25L, 0.3L, 0.45L, 0.5L - 1e-10L,
                                0.75L, 0.975L, 1 - 0x1p-64L, 1e-10L, 0x1p-65L, 1e-300L, 1e-4000L,
                                std::numeric_limits<long double>::min(),
                                // Subnormal: erfcl's own values lose digits there.
                                std::numeric_limits<long double>::denorm_min()})
        EXPECT_LE(Ulps(NormalUpperQuantile(p), ReferenceNormalUpperQuantile(p)), 1)
            << static_cast<double>(p);
    EXPECT_EQ(NormalUpperQuantile(0.5L), 0);
    EXPECT_EQ(NormalUpperQuantile(0.025L), 1.95996398454005423552L);
}

// Through (1 - level) / 2 the small z of a small level kept only its
// absolute accuracy: 1e-10 came out about 1e-9 relative off.
TEST(NormalQuantileTest, TwoSidedQuantileKeepsItsAccuracyAtEveryLevel) {
    for (const long double level :
         {0.95L, 0.9L, 0.99L, 0.5L, 0.3L, 0.1L, 1e-10L, 0.999999L, 1 - 0x1p-64L})
        EXPECT_LE(Ulps(NormalTwoSidedQuantile(level), ReferenceNormalTwoSidedQuantile(level)), 1)
            << static_cast<double>(level);
}

// The z kept from the last call is that of the level asked for, whatever
// was asked before, and on every thread.
TEST(NormalQuantileTest, IntervalQuantileIsThatOfTheLevelAskedFor) {
    for (const long double level : {0.95L, 0.9L, 0.9L, 0.999999L, 1e-10L, 0.95L})
        EXPECT_EQ(IntervalQuantile(level), NormalTwoSidedQuantile(level))
            << static_cast<double>(level);
    std::thread([] { EXPECT_EQ(IntervalQuantile(0.99L), NormalTwoSidedQuantile(0.99L)); }).join();
    EXPECT_EQ(IntervalQuantile(0.95L), NormalTwoSidedQuantile(0.95L));
}

} // namespace
