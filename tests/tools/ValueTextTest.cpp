#include "tools/ValueText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

std::string Written(long double x) {
    std::string text;
    AppendReal(text, x);
    return text;
}

// glibc's printf converts long double exactly and rounds ties to even in the
// C locale the test runs in: an independent oracle for the digits.
std::string Printf(long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Lg", x);
    return buffer;
}

TEST(ValueTextTest, WritesSeventeenDigitsInTheLayoutOfPrintf) {
    const std::pair<long double, const char*> cases[] = {
        {3025.0L / 73, "41.438356164383562"},
        {324.0L / 73, "4.4383561643835616"},
        {40, "40"},
        {-0.5L, "-0.5"},
        {0, "0"},
        {-0.0L, "-0"},
        {1.5e-5L, "1.5e-05"},
        {0.0001L, "0.0001"},
        {1e17L, "1e+17"},
        {99999999999999999.0L, "99999999999999999"},
        // Ties to even at the 18th digit.
        {100000000000000005.0L, "1e+17"},
        {100000000000000015.0L, "1.0000000000000002e+17"},
        {999999999999999995.0L, "1e+18"},
        {2147483647.0L * 2147483647.0L, "4.6116860141324206e+18"},
    };
    for (const auto& [x, text] : cases) {
        EXPECT_EQ(Written(x), text);
        EXPECT_EQ(Printf(x), text);
    }
}

// Across the whole extended range, subnormals included: random significands
// at binary exponents throughout, and the values at and next to powers of ten.
TEST(ValueTextTest, AgreesWithPrintfOverTheWholeExtendedRange) {
    std::mt19937_64 random(20261220);
    int checked = 0;
    for (int exponent = LDBL_MIN_EXP - 64; exponent <= LDBL_MAX_EXP; exponent += 11) {
        for (int k = 0; k < 4; ++k) {
            const long double significand =
                std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)), -64);
            const long double x = std::ldexp(significand, exponent);
            if (x == 0 || !std::isfinite(x))
                continue;
            ASSERT_EQ(Written(x), Printf(x)) << exponent;
            ASSERT_EQ(Written(-x), Printf(-x)) << exponent;
            ++checked;
        }
    }
    // Every power where the integer paths change, a sample beyond.
    for (int power = -4950; power <= 4931; power += power < -40 || power > 60 ? 37 : 1) {
        const long double p = std::pow(10.0L, power);
        for (const long double x : {p, std::nextafter(p, 0.0L), std::nextafter(p, HUGE_VALL)})
            ASSERT_EQ(Written(x), Printf(x)) << power;
    }
    EXPECT_GT(checked, 10000);
}

} // namespace
