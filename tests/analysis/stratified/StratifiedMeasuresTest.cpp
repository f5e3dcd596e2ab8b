#include "analysis/stratified/StratifiedMeasures.h"

#include "analysis/stratified/CommonOddsRatio.h"
#include "analysis/stratified/StratifiedMeasureFields.h"
#include "tests/analysis/ClosedFormReference.h"
#include "tests/analysis/ReferenceMatch.h"
#include "tests/analysis/StratifiedReference.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Max = 2147483647;

struct StratifiedCase {
    const char* name;
    std::vector<Stratum> strata;
    long double level = 0.95L;
};

void PrintTo(const StratifiedCase& t, std::ostream* os) {
    for (const Stratum& s : t.strata)
        *os << "(" << s[0] << ", " << s[1] << ", " << s[2] << ", " << s[3] << ") ";
    *os << "at " << static_cast<double>(t.level);
}

// The closed-form fields, or_mh to breslow_day_uncorrected_p; the exact ones
// are the conditional distribution's.
const auto ClosedFormFields = std::span(StratifiedMeasureFields).first<18>();

class StratifiedMeasuresTest : public testing::TestWithParam<StratifiedCase> {};

TEST_P(StratifiedMeasuresTest, ClosedFormsAgreeWithExactArithmetic) {
    const StratifiedCase& t = GetParam();
    const StratifiedResult result = ComputeStratifiedMeasures(t.strata, t.level);
    EXPECT_TRUE(FieldsMatchReference(
        result.measures, ReferenceStratifiedMeasures(t.strata, t.level), ClosedFormFields));
}

// Each kept stratum in order, with the sample odds ratio and Woolf's limits
// of its own table (Haldane's when a cell is 0), and the exact values and
// their error passed on from the conditional distribution of the kept strata.
TEST_P(StratifiedMeasuresTest, KeepsTheNonEmptyStrataAndTheExactValues) {
    const StratifiedCase& t = GetParam();
    const StratifiedResult result = ComputeStratifiedMeasures(t.strata, t.level);
    std::vector<Stratum> kept;
    std::int64_t n = 0;
    for (const Stratum& s : t.strata) {
        const std::int64_t total = std::int64_t{s[0]} + s[1] + s[2] + s[3];
        n += total;
        if (total > 0)
            kept.push_back(s);
    }
    EXPECT_EQ(result.n, n);
    ASSERT_EQ(result.strata.size(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const auto [a, b, c, d] = kept[k];
        const StratumDetail& detail = result.strata[k];
        const EffectMeasures table = ReferenceClosedFormMeasures(a, b, c, d, t.level);
        EXPECT_EQ(detail.counts, kept[k]);
        EXPECT_EQ(detail.haldane, a == 0 || b == 0 || c == 0 || d == 0) << k;
        EXPECT_TRUE(MatchesReference(detail.or_sample, table.or_haldane)) << k;
        EXPECT_TRUE(MatchesReference(detail.or_woolf_lower, table.or_haldane_lower)) << k;
        EXPECT_TRUE(MatchesReference(detail.or_woolf_upper, table.or_haldane_upper)) << k;
        const long double weight = static_cast<long double>(std::int64_t{b} * c) /
                                   static_cast<long double>(std::int64_t{a} + b + c + d);
        EXPECT_TRUE(MatchesReference(detail.weight, MeasureValue::Of(weight))) << k;
    }
    const CommonOddsRatio exact = ComputeCommonOddsRatio(kept, t.level);
    EXPECT_EQ(result.measures.exact_two_sided, exact.exact_two_sided);
    EXPECT_EQ(result.measures.or_cmle, exact.or_cmle);
    EXPECT_EQ(result.measures.or_exact_upper, exact.or_exact_upper);
    EXPECT_EQ(result.error, exact.error);
}

std::vector<Stratum> Repeated(std::vector<std::pair<Stratum, int>> groups) {
    std::vector<Stratum> strata;
    for (const auto& [stratum, count] : groups)
        strata.insert(strata.end(), count, stratum);
    return strata;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, StratifiedMeasuresTest,
    testing::Values(
        StratifiedCase{"DollHill", {{647, 622, 2, 27}, {41, 28, 19, 32}}},
        StratifiedCase{"Rabbits",
                       {{0, 6, 0, 5}, {3, 3, 0, 6}, {6, 0, 2, 4}, {5, 1, 6, 0}, {2, 0, 5, 0}}},
        StratifiedCase{"RabbitsAtNinetyNinePercent",
                       {{0, 6, 0, 5}, {3, 3, 0, 6}, {6, 0, 2, 4}, {5, 1, 6, 0}, {2, 0, 5, 0}},
                       0.99L},
        // One stratum: no Breslow-Day test.
        StratifiedCase{"OneStratum", {{12, 5, 3, 9}}},
        // Empty strata are dropped; strata of one add nothing to any sum.
        StratifiedCase{"EmptyStratum", {{3, 4, 5, 6}, {0, 0, 0, 0}, {7, 2, 1, 8}}},
        StratifiedCase{"StrataOfOne", {{1, 0, 0, 0}, {4, 3, 2, 5}, {0, 0, 0, 1}, {3, 6, 2, 2}}},
        StratifiedCase{"NoStrata", {{0, 0, 0, 0}}},
        // Every b c = 0: or_mh Inf with NA limits, and no Breslow-Day test.
        StratifiedCase{"InfiniteOddsRatio", {{3, 0, 2, 4}, {5, 2, 0, 3}}},
        StratifiedCase{"ZeroOddsRatio", {{0, 3, 2, 4}, {2, 5, 3, 0}, {1, 4, 2, 2}}},
        // No events: ratios NA, the difference 0 with limits 0, no CMH test.
        StratifiedCase{"NoEvents", {{0, 5, 0, 7}, {0, 3, 0, 4}}},
        // Sum a d / n = sum b c / n = 8/7 with odds ratios 4, 1/2 and 2/3:
        // the fitted cells are the expected ones, Breslow-Day not 0.
        StratifiedCase{"OddsRatioExactlyOne", {{4, 1, 1, 1}, {1, 2, 2, 2}, {2, 3, 1, 1}}},
        // Pairs as strata of two; only the discordant ones have four margins.
        StratifiedCase{
            "MatchedPairs",
            Repeated({{{1, 0, 0, 1}, 5}, {{0, 1, 1, 0}, 2}, {{1, 0, 1, 0}, 3}, {{0, 1, 0, 1}, 4}})},
        // |Delta| = 1/5 + 2/9 < 1/2: the corrected statistic 0, its p 1.
        StratifiedCase{"DeltaBelowOneHalf", {{1, 1, 1, 2}, {3, 2, 2, 2}}},
        // Terms of Delta near 2^29, not integers, that cancel to about -6,
        // beside sums of 2^31 cells a.
        StratifiedCase{"LargestCancelling",
                       {{Max, 1, 1, Max / 3}, {1, Max / 2 + 29, Max / 2, 1}, {3, 1, 1, 2}}},
        StratifiedCase{
            "Largest",
            {{Max, Max - 1, Max - 2, Max}, {Max - 5, Max, Max, Max - 7}, {1, Max, Max, 2}}},
        // A fitted cell below 1 beside cells near 2^31.
        StratifiedCase{"LargestLopsided", {{Max, 3, Max, 1}, {Max - 9, 2, Max, 5}, {7, 1, 9, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A published value is checked at the precision it is printed.
void ExpectPrinted(const MeasureValue& value, long double printed, long double lastDigit) {
    ASSERT_TRUE(value.IsFinite());
    EXPECT_LE(std::fabs(value.value - printed), lastDigit / 2) << static_cast<double>(value.value);
}

TEST(StratifiedPublishedValues, AgreeAtThePrecisionPrinted) {
    const std::vector<Stratum> dollHill{{647, 622, 2, 27}, {41, 28, 19, 32}};
    const StratifiedMeasures m = ComputeStratifiedMeasures(dollHill, 0.95L).measures;
    ExpectPrinted(m.or_mh, 4.523915L, 1e-6L);
    ExpectPrinted(m.or_mh_lower, 2.417101L, 1e-6L);
    ExpectPrinted(m.or_mh_upper, 8.467089L, 1e-6L);
    ExpectPrinted(m.cmh_chisq_uncorrected, 24.920L, 1e-3L);
    ExpectPrinted(m.cmh_p_uncorrected, 5.976e-07L, 1e-10L);
    ExpectPrinted(m.breslow_day_uncorrected_chisq, 5.2154754L, 1e-7L);
    ExpectPrinted(m.breslow_day_chisq, 5.1746459L, 1e-7L);

    const std::vector<Stratum> rabbits{
        {0, 6, 0, 5}, {3, 3, 0, 6}, {6, 0, 2, 4}, {5, 1, 6, 0}, {2, 0, 5, 0}};
    ExpectPrinted(ComputeStratifiedMeasures(rabbits, 0.95L).measures.cmh_p, 0.047L, 1e-3L);
}

void ExpectRefused(const StratifiedResult& result, const std::string& reason) {
    EXPECT_EQ(result.error, reason);
    EXPECT_TRUE(result.strata.empty());
    for (const auto& field : StratifiedMeasureFields)
        EXPECT_EQ(result.measures.*field.member, MeasureValue::NotAvailable()) << field.name;
}

TEST(StratifiedRefusedSets, TooManyStrataAndNegativeCounts) {
    ExpectRefused(
        ComputeStratifiedMeasures(std::vector<Stratum>(MostStrata + 1, {1, 2, 3, 4}), 0.95L),
        "too many strata");
    ExpectRefused(
        ComputeStratifiedMeasures(std::vector<Stratum>{{1, 2, 3, 4}, {5, -1, 0, 2}}, 0.95L),
        "a count is negative");
}

} // namespace
