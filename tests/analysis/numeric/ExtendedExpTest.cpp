#include "analysis/numeric/ExtendedExp.h"

#include "tests/analysis/MpfrReal.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// |value - e^x| in units in the last place of e^x.
long double UlpsFromExp(long double value, long double x) {
    const Real exact = Exp(Real(x));
    const long double nearest = exact.Nearest();
    const long double ulp =
        std::nextafter(nearest, std::numeric_limits<long double>::infinity()) - nearest;
    return std::fabs((Real(value) - exact).Nearest()) / ulp;
}

// Within 0.52 units in the last place over the range it forms itself, near 0
// where e^x - 1 carries everything, by each of the 64 table entries, and at
// the edges of the reduced argument.
TEST(ExtendedExpTest, IsWithinHalfAUnitAndALittle) {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> unit(-1, 1);
    long double worst = 0, worstAt = 0;
    const auto check = [&](long double x) {
        const long double ulps = UlpsFromExp(ExtendedExp(x), x);
        if (ulps > worst) {
            worst = ulps;
            worstAt = x;
        }
    };
    for (int k = 0; k < 100000; ++k) {
        check(700.0L * unit(random));
        check(0x1p-20L * unit(random));
        check(4.0L * unit(random) + 0x1p-40L * unit(random));
    }
    const long double lnTwoOver128 = std::log(2.0L) / 128;
    for (int n = -200; n <= 200; ++n)
        for (const long double r : {-lnTwoOver128, 0.0L, lnTwoOver128})
            check(n * 2 * lnTwoOver128 + r);
    for (const long double x : {-700.0L, 700.0L, 0x1p-64L, -0x1p-64L})
        check(x);
    EXPECT_LE(worst, 0.52L) << "at x = " << static_cast<double>(worstAt);
    EXPECT_EQ(ExtendedExp(0), 1);
}

// Beyond |x| = 700 the values come from the C library, to the ends of the
// extended range.
TEST(ExtendedExpTest, ReachesTheEndsOfTheExtendedRange) {
    EXPECT_LE(UlpsFromExp(ExtendedExp(11000), 11000), 1.2L);
    EXPECT_LE(UlpsFromExp(ExtendedExp(-11000), -11000), 1.2L);
    EXPECT_EQ(ExtendedExp(12000), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(ExtendedExp(-12000), 0);
}

} // namespace
