/*
 * Pins down the text that the number formatters produce, by exact string comparison. General
 * values go through a table of named cases with a point as separator, and a separate test repeats
 * the fixed and scientific forms with a comma. Integers have their own test.
 */
#include "analysis/numeric/NumberFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct GeneralCase {
    const char* name;
    long double value;
    const char* text;
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, WritesFifteenSignificantDigits) {
    EXPECT_EQ(FormatGeneral(GetParam().value, '.'), GetParam().text);
}

// Fixed notation runs from 0.0001 to below 10^15, and scientific notation takes over on either
// side. The choice has to follow the rounding: 10^15 - 0.1 is 999999999999999.9, which at 15
// digits carries to 1E15 although the value itself lies below the limit. Trailing zeros are
// dropped, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatGeneralTest,
    testing::Values(GeneralCase{"Zero", 0.0L, "0"}, GeneralCase{"NegativeZero", -0.0L, "0"},
                    GeneralCase{"Integer", 73.0L, "73"}, GeneralCase{"MinusOne", -1.0L, "-1"},
                    GeneralCase{"Fifth", 0.2L, "0.2"},
                    GeneralCase{"Third", 1.0L / 3, "0.333333333333333"},
                    GeneralCase{"TwoThirds", 2.0L / 3, "0.666666666666667"},
                    GeneralCase{"SmallestFixed", 0.0001L, "0.0001"},
                    GeneralCase{"BelowFixed", 0.00009L, "9E-5"},
                    GeneralCase{"ScientificWithFraction", 0.000015L, "1.5E-5"},
                    GeneralCase{"LargestFixed", 999999999999999.0L, "999999999999999"},
                    GeneralCase{"PowerFifteen", 1e15L, "1E15"},
                    GeneralCase{"LargeScientific", 1.23456789012345678e17L, "1.23456789012346E17"},
                    GeneralCase{"CarryAcrossPowerOfTen", 1e15L - 0.1L, "1E15"},
                    GeneralCase{"ExpectedFrequency", 55.0L * 55 / 73, "41.4383561643836"},
                    GeneralCase{"NegativeFraction", -0.5L, "-0.5"},
                    GeneralCase{"FillsZerosBeforePoint", 1.5e14L, "150000000000000"},
                    GeneralCase{"LargestExtended", std::numeric_limits<long double>::max(),
                                "1.18973149535723E4932"},
                    GeneralCase{"SmallestSubnormal", std::numeric_limits<long double>::denorm_min(),
                                "3.64519953188247E-4951"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneralTest, UsesTheGivenDecimalSeparatorEverywhere) {
    EXPECT_EQ(FormatGeneral(41.4383561643836L, ','), "41,4383561643836");
    EXPECT_EQ(FormatGeneral(0.000015L, ','), "1,5E-5");
}

// No grouping marks at any length; the last value exceeds 2^31 - 1, so a 32-bit int parameter
// would not hold it.
TEST(FormatIntegerTest, WritesPlainDigits) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-3), "-3");
    EXPECT_EQ(FormatInteger(1234567), "1234567");
    EXPECT_EQ(FormatInteger(3999999996LL), "3999999996");
}

} // namespace
