#include "analysis/measures/ConditionalMeasures.h"

#include "analysis/fisher/Prob.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "tests/analysis/ConditionalOracle.h"
#include "tests/support/FuzzCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string Describe(const MeasureValue& v) {
    if (!v.IsFinite())
        return std::string(MeasureWord(v.kind));
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v.value);
    return text;
}

// The same kind, and a finite value within 1e-13 relative; a value the
// oracle puts below the normal extended range must be exactly 0.
::testing::AssertionResult Matches(const MeasureValue& value, const MeasureValue& expected) {
    const long double e = expected.value;
    const bool same =
        value.kind == expected.kind &&
        (!value.IsFinite() || (std::fabs(e) < std::numeric_limits<long double>::min()
                                   ? value.value == 0
                                   : std::fabs(value.value - e) <= 1e-13L * std::fabs(e)));
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(value) << " instead of " << Describe(expected);
}

struct TableCase {
    const char* name;
    std::int32_t a, b, c, d;
    long double confidence = 0.95L;
};

// Every conditional measure and the report's two Fisher probabilities of the
// table against the oracle (the other measures are NA in both); the failure
// names each that differs.
::testing::AssertionResult AgreesWithTheOracle(const TableCase& t) {
    EffectMeasures measures;
    FillConditionalMeasures(t.a, t.b, t.c, t.d, t.confidence, measures);
    const EffectMeasures expected = ConditionalOracle(t.a, t.b, t.c, t.d, t.confidence);
    std::string differences;
    const auto compare = [&](std::string_view name, const MeasureValue& value,
                             const MeasureValue& expectedValue) {
        if (const ::testing::AssertionResult match = Matches(value, expectedValue); !match)
            differences += std::string(name) + ": " + match.message() + "\n";
    };
    compare("fisher_two_sided", measures.fisher_two_sided, expected.fisher_two_sided);
    compare("fisher_one_sided", measures.fisher_one_sided, expected.fisher_one_sided);
    for (const EffectMeasureField& f : EffectMeasureFields)
        compare(f.name, measures.*f.member, expected.*f.member);
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}

class ConditionalMeasuresTest : public testing::TestWithParam<TableCase> {};

TEST_P(ConditionalMeasuresTest, AgreeWithHighPrecision) {
    EXPECT_TRUE(AgreesWithTheOracle(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ConditionalMeasuresTest,
    testing::Values(TableCase{"Default", 40, 15, 15, 3},
                    // The exact upper limit of the odds ratio is 626.24 (not 621.93).
                    TableCase{"SmallStrong", 3, 1, 1, 3},
                    // P(2) = P(6): the two-sided sum must keep the mirror table.
                    TableCase{"MirrorTie", 4, 6, 6, 4}, TableCase{"Independent", 2, 2, 2, 2},
                    TableCase{"OneZeroCell", 0, 9, 7, 3}, TableCase{"ZeroDiagonal", 5, 0, 0, 5},
                    TableCase{"ZeroAntiDiagonal", 0, 6, 4, 0},
                    TableCase{"FourZeroCells", 0, 0, 0, 0}, TableCase{"EmptyRow", 0, 0, 4, 6},
                    TableCase{"EmptyColumn", 3, 0, 5, 0}, TableCase{"Medium", 412, 95, 233, 601},
                    TableCase{"NinetyNinePercent", 40, 15, 15, 3, 0.99L},
                    // At an end of the range, where the mid-p tail is P(a)/2, low levels
                    // put its target alpha/2 within 5e-9 of 1/2, which it nears only as
                    // psi goes to 0 or without bound: solved as P(a)/2 = alpha/2, the
                    // mid-p limits kept only 11 digits.
                    TableCase{"MidPAtTheLowEndAtALowLevel", 0, 7, 1, 11, 1e-8L},
                    TableCase{"MidPAtTheHighEndAtALowLevel", 4, 4, 0, 4, 1e-8L},
                    // Distinct probabilities 1e-7 apart.
                    TableCase{"NearTies", 697, 1104, 149413, 235489},
                    // Beyond FisherExact's capacity, with tails near 1e-870.
                    TableCase{"BeyondCapacity", 20000, 30000, 30000, 20000},
                    // Probabilities of 4e-4903: a block of eight weights reaching past a
                    // fell below the extended range and ended the walk before a (0).
                    TableCase{"TailNearTheEndOfTheRange", 17, 42969, 3180, 33},
                    // 7.5e-4930 is 220 times the smallest normal number: its tail of weights
                    // below that number relative to the mode's used to be dropped (3e-6 off).
                    TableCase{"TailJustAboveTheNormalRange", 17, 2655, 77033, 36},
                    // Probabilities of 1e-4942 lie below the normal range: 0, never subnormal.
                    TableCase{"TailBelowTheNormalRange", 55689, 12260, 96164, 21},
                    // The widest distribution of the walk (sigma 61).
                    TableCase{"WidestWalk", 15000, 15000, 15000, 15000},
                    // Wide enough (sigma 132) for the sums by quadrature at every root.
                    TableCase{"SmoothSums", 70000, 70000, 70000, 70000},
                    // Tails near 1e-870 and 5e-2887, 63 and 117 sigma from the mode: the
                    // two-sided sum takes the mirror tail from its own first cell.
                    TableCase{"SmoothFarTail", 72742, 165039, 89674, 137805},
                    TableCase{"SmoothFarSkewedTail", 385444, 284988, 337021, 159109},
                    // Sigma 96, the anchor 104 of them from the mode at t = 0.
                    TableCase{"SmoothFarTailOfANarrowerTable", 30000, 50000, 50000, 28000},
                    // Smooth sums with odds ratios near 10^9 at the limits: the slope of the
                    // log weights, ln((b + 1)(c + 1) / ((a + 1)(d + 1))) formed as log1p of a
                    // difference nearly all of one product, kept 11 digits of the limits.
                    TableCase{"SmoothSumsOfAStrongAssociation", 2147483647, 50000, 50000,
                              2147483647},
                    TableCase{"HundredThousands", 100000, 1, 1, 100000},
                    TableCase{"NineDigits", 999999999, 1, 1, 999999999},
                    // E[X] - a formed as E[X] and then - a kept 7 digits of the estimate.
                    TableCase{"LargestCounts", 2147483647, 1, 1, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// Within the capacity the report's two probabilities are FisherExact's own.
TEST(ConditionalMeasuresTest, FisherProbabilitiesAreFisherExactsWithinTheCapacity) {
    for (const TableCase& t :
         {TableCase{"Products", 40, 15, 15, 3}, TableCase{"Window", 15000, 15000, 15000, 15000}}) {
        EffectMeasures measures;
        FillConditionalMeasures(t.a, t.b, t.c, t.d, 0.95L, measures);
        EXPECT_EQ(measures.fisher_two_sided,
                  MeasureValue::Of(FisherExact(t.a, t.b, t.c, t.d, false)));
        EXPECT_EQ(measures.fisher_one_sided,
                  MeasureValue::Of(FisherExact(t.a, t.b, t.c, t.d, true)));
    }
}

// Random tables of every magnitude, from empty cells to 2^31 - 1, at levels
// from 1e-9 to 1 - 1e-6, against the oracle ("./dev fuzz" runs many more).
TEST(ConditionalMeasuresFuzz, RandomTablesAgreeWithHighPrecision) {
    const long long count = FuzzCount(16, "FOURFOLD_MEASURES_FUZZ_COUNT");
    std::mt19937_64 random(20261220);
    const auto uniform = [&random](std::uint64_t size) { return random() % size; };
    const auto cell = [&]() -> std::int32_t {
        switch (uniform(5)) {
        case 0:
            return static_cast<std::int32_t>(uniform(4));
        case 1:
            return static_cast<std::int32_t>(uniform(40));
        case 2:
            return std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(uniform(3));
        case 3: // spread evenly in magnitude
            return static_cast<std::int32_t>(std::min(
                std::exp(std::uniform_real_distribution<double>(0, std::log(2.1e9))(random)),
                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        default:
            return static_cast<std::int32_t>(1000 + uniform(100000));
        }
    };
    constexpr long double levels[] = {0.95L, 0.99L, 0.5L, 0.001L, 0.999999L, 1e-9L};
    for (long long k = 0; k < count; ++k) {
        const TableCase t{"", cell(), cell(), cell(), cell(), levels[uniform(std::size(levels))]};
        ASSERT_TRUE(AgreesWithTheOracle(t))
            << t.a << ", " << t.b << ", " << t.c << ", " << t.d << " at the level " << t.confidence;
    }
    ReportFuzzCount("random tables against the oracle", count);
}

} // namespace
