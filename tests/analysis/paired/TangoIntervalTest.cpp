/*
 * Checks the score interval for a difference of paired proportions against four published tables,
 * passing the discordant counts b and c, the total of the four cells and the two-sided normal
 * quantile of the level.
 */
#include "analysis/paired/TangoInterval.h"

#include "analysis/numeric/NormalQuantile.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

struct Published {
    std::int64_t a, b, c, d;
    long double level, lower, upper;
};

// Tango's (1998) intervals, printed to three decimals.
TEST(TangoIntervalTest, PublishedIntervals) {
    for (const Published& p : {Published{4, 9, 3, 16, 0.95L, -0.027L, 0.390L},
                               Published{43, 0, 1, 0, 0.90L, -0.096L, 0.037L},
                               Published{1, 1, 7, 12, 0.95L, -0.517L, -0.026L},
                               Published{53, 16, 8, 9, 0.95L, -0.020L, 0.207L}}) {
        const TangoInterval interval =
            TangoScoreInterval(p.b, p.c, p.a + p.b + p.c + p.d, NormalTwoSidedQuantile(p.level));
        // Half a unit of the third decimal: a printed -0.027 admits limits from -0.0275 to
        // -0.0265.
        EXPECT_NEAR(interval.lower, p.lower, 5e-4L) << p.a << ", " << p.b << ", " << p.c;
        EXPECT_NEAR(interval.upper, p.upper, 5e-4L) << p.a << ", " << p.b << ", " << p.c;
    }
}

} // namespace
