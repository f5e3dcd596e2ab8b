/*
 * Checks the conditional measures and the two Fisher probabilities against a high-precision
 * oracle, first on the shared named cases and then on random tables. Both tests go through one
 * helper that gathers each mismatch into a single message, so a failing table shows all its wrong
 * fields at once. A separate test ties the two probabilities to FisherExact by plain equality on
 * two fixed tables.
 */
#include "analysis/measures/ConditionalMeasures.h"

#include "analysis/fisher/Prob.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "tests/analysis/ConditionalCases.h"
#include "tests/analysis/ConditionalOracle.h"
#include "tests/analysis/ReferenceMatch.h"
#include "tests/support/FuzzCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// Every conditional measure and the report's two Fisher probabilities of the
// table against the oracle (the other measures are NA in both); the failure
// names each that differs.
::testing::AssertionResult AgreesWithTheOracle(const ConditionalCase& t) {
    EffectMeasures measures;
    FillConditionalMeasures(t.a, t.b, t.c, t.d, t.confidence, measures);
    const EffectMeasures expected = ConditionalOracle(t.a, t.b, t.c, t.d, t.confidence);
    std::string differences;
    const auto compare = [&](std::string_view name, const MeasureValue& value,
                             const MeasureValue& expectedValue) {
        if (const ::testing::AssertionResult match = MatchesReference(value, expectedValue); !match)
            differences += std::string(name) + ": " + match.message() + "\n";
    };
    compare("fisher_two_sided", measures.fisher_two_sided, expected.fisher_two_sided);
    compare("fisher_one_sided", measures.fisher_one_sided, expected.fisher_one_sided);
    // Members listed in the field table are reached through their pointers, so a measure added
    // there is compared here without a change; the two probabilities above are named by hand.
    for (const EffectMeasureField& f : EffectMeasureFields)
        compare(f.name, measures.*f.member, expected.*f.member);
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences;
}

class ConditionalMeasuresTest : public testing::TestWithParam<ConditionalCase> {};

TEST_P(ConditionalMeasuresTest, AgreeWithHighPrecision) {
    EXPECT_TRUE(AgreesWithTheOracle(GetParam()));
}

// The case names become part of the test names, so each must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Tables, ConditionalMeasuresTest, testing::ValuesIn(ConditionalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Within the capacity the report's two probabilities are FisherExact's own.
TEST(ConditionalMeasuresTest, FisherProbabilitiesAreFisherExactsWithinTheCapacity) {
    for (const ConditionalCase& t : {ConditionalCase{"Products", 40, 15, 15, 3},
                                     ConditionalCase{"Window", 15000, 15000, 15000, 15000}}) {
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
    // A remainder, so size must not be 0; for sizes this small against 2^64 the bias is
    // negligible.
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
            // The exponential of a uniform logarithm makes each full decade equally likely: 10 to
            // 100 comes up as often as 10^6 to 10^7. The minimum keeps the cast within the range
            // of int32_t.
            return static_cast<std::int32_t>(std::min(
                std::exp(std::uniform_real_distribution<double>(0, std::log(2.1e9))(random)),
                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        default:
            return static_cast<std::int32_t>(1000 + uniform(100000));
        }
    };
    constexpr long double levels[] = {0.95L, 0.99L, 0.5L, 0.001L, 0.999999L, 1e-9L};
    for (long long k = 0; k < count; ++k) {
        // Braces evaluate their initializers from left to right, so the four cells and then the
        // level draw from the generator in a fixed order. Constructor parentheses would leave that
        // order to the compiler.
        const ConditionalCase t{"",     cell(), cell(),
                                cell(), cell(), levels[uniform(std::size(levels))]};
        // Stops at the first failing table and prints its counts and level, enough to turn it into
        // a named case.
        ASSERT_TRUE(AgreesWithTheOracle(t))
            << t.a << ", " << t.b << ", " << t.c << ", " << t.d << " at the level " << t.confidence;
    }
    ReportFuzzCount("random tables against the oracle", count);
}

} // namespace
