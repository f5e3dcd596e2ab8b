#include "analysis/paired/ComputePairedMeasures.h"
#include "analysis/paired/PairedMeasureFields.h"
#include "tests/analysis/PairedReference.h"
#include "tests/analysis/RandomTables.h"
#include "tests/analysis/ReferenceMatch.h"
#include "tests/support/FuzzCount.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace {

struct PairedCase {
    const char* name;
    std::int32_t a, b, c, d;
    long double level = 0.95L;
};

void PrintTo(const PairedCase& t, std::ostream* os) {
    *os << t.a << ", " << t.b << ", " << t.c << ", " << t.d << " at "
        << static_cast<double>(t.level);
}

class PairedMeasuresTest : public testing::TestWithParam<PairedCase> {};

TEST_P(PairedMeasuresTest, AgreeWithHighPrecisionAndTheirNaAndInf) {
    const PairedCase& t = GetParam();
    EXPECT_TRUE(FieldsMatchReference(ComputePairedMeasures(t.a, t.b, t.c, t.d, t.level),
                                     ReferencePairedMeasures(t.a, t.b, t.c, t.d, t.level),
                                     PairedMeasureFields));
}

constexpr std::int32_t Max = 2147483647;

INSTANTIATE_TEST_SUITE_P(
    Tables, PairedMeasuresTest,
    testing::Values(PairedCase{"Published", 1, 1, 7, 12}, PairedCase{"TangoFirst", 4, 9, 3, 16},
                    PairedCase{"TangoNinetyPercent", 43, 0, 1, 0, 0.90L},
                    PairedCase{"TangoLast", 53, 16, 8, 9},
                    PairedCase{"NinetyNinePercent", 53, 16, 8, 9, 0.99L},
                    PairedCase{"NarrowestLevel", 53, 16, 8, 9, 0.999999L},
                    // n = 0: every value NA but the exact probabilities, 1.
                    PairedCase{"Empty", 0, 0, 0, 0},
                    // m = 0: no McNemar statistic or odds ratio, Tango's -+z^2 / (n + z^2).
                    PairedCase{"NoDiscordantPairs", 5, 0, 0, 7},
                    // phi = 1 and p1 = p2 = 1/2: the raw phi's Newcombe interval is [0, 0].
                    PairedCase{"PerfectAgreementAtOneHalf", 8, 0, 0, 8},
                    // The corrected statistic 0, the mid-p probability 1.
                    PairedCase{"EqualDiscordantPairs", 10, 6, 6, 10},
                    // c = 0 < b: the odds ratio and its upper limits Inf, Wald's NA.
                    PairedCase{"NoSecondYes", 3, 5, 0, 4}, PairedCase{"NoFirstYes", 2, 0, 6, 1},
                    // Every pair discordant one way: rd = 1 (Tango's upper limit 1) or -1.
                    PairedCase{"AllFirstYes", 0, 9, 0, 0}, PairedCase{"AllSecondYes", 0, 0, 7, 0},
                    PairedCase{"OneConcordantPair", 1, 9, 0, 0},
                    // At a level below 1/2 the mid-p limits at the ends solve P(X > 0) =
                    // 1 - alpha and P(X < m) = 1 - alpha.
                    PairedCase{"MidPAtTheLowEndAtALowLevel", 3, 0, 7, 2, 1e-8L},
                    PairedCase{"MidPAtTheHighEndAtALowLevel", 3, 7, 0, 2, 1e-8L},
                    PairedCase{"Thousands", 812, 95, 233, 601},
                    // m = 2^32 - 2, the widest binomial distribution.
                    PairedCase{"Largest", Max, Max, Max, Max},
                    PairedCase{"LargestDiscordant", 0, Max, Max, 0},
                    // b - c = 600,000 of m near 2^32: tails of 1e-73, 18 standard deviations out.
                    PairedCase{"LargestFarApart", Max, Max, Max - 600000, Max},
                    // A difference of 10^-9 in proportions that agree in every pair but few.
                    PairedCase{"LargestNearlyAgreeing", Max, 3, 1, Max},
                    PairedCase{"LargestOneWay", 5, Max, 1, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Random tables of every magnitude at levels from 1e-9 to 1 - 1e-6 ("./dev
// fuzz" runs many more).
TEST(PairedMeasuresFuzz, RandomTablesAgreeWithHighPrecision) {
    const long long count = FuzzCount(8, "FOURFOLD_MEASURES_FUZZ_COUNT");
    std::mt19937_64 random(20261221);
    for (long long k = 0; k < count; ++k) {
        const PairedCase t{"",
                           RandomCount(random),
                           RandomCount(random),
                           RandomCount(random),
                           RandomCount(random),
                           RandomLevel(random)};
        ASSERT_TRUE(FieldsMatchReference(ComputePairedMeasures(t.a, t.b, t.c, t.d, t.level),
                                         ReferencePairedMeasures(t.a, t.b, t.c, t.d, t.level),
                                         PairedMeasureFields))
            << testing::PrintToString(t);
    }
    ReportFuzzCount("random paired tables against the oracle", count);
}

// The checks printed with the definitions, at the precision they are printed.
TEST(PairedMeasuresTest, PublishedValuesOfOneSevenDiscordantPairs) {
    const PairedMeasures m = ComputePairedMeasures(1, 1, 7, 12, 0.95L);
    EXPECT_EQ(m.mcnemar_chisq, MeasureValue::Of(4.5L));
    EXPECT_NEAR(m.mcnemar_p.value, 0.033895L, 5e-7L);
    EXPECT_EQ(m.mcnemar_cc_chisq, MeasureValue::Of(3.125L));
    EXPECT_NEAR(m.mcnemar_cc_p.value, 0.0771L, 5e-5L);
    EXPECT_EQ(m.mcnemar_exact_two_sided, MeasureValue::Of(0.0703125L));
    EXPECT_EQ(m.mcnemar_midp_two_sided, MeasureValue::Of(0.0390625L));
    EXPECT_NEAR(m.or_paired_midp_lower.value, 0.0063L, 5e-5L);
    EXPECT_NEAR(m.or_paired_midp_upper.value, 0.924L, 5e-4L);
}

TEST(PairedMeasuresTest, NegativeCountGivesNaEverywhere) {
    const PairedMeasures m = ComputePairedMeasures(1, -1, 7, 12, 0.95L);
    for (const PairedMeasureField& field : PairedMeasureFields)
        EXPECT_EQ(m.*field.member, MeasureValue::NotAvailable()) << field.name;
}

TEST(PairedMeasureFieldsTest, NameEveryMemberOnce) {
    EXPECT_EQ(PairedMeasureFields.size() * sizeof(MeasureValue), sizeof(PairedMeasures));
    for (std::size_t i = 0; i < PairedMeasureFields.size(); ++i)
        for (std::size_t j = i + 1; j < PairedMeasureFields.size(); ++j)
            EXPECT_NE(PairedMeasureFields[i].member, PairedMeasureFields[j].member)
                << PairedMeasureFields[i].name << " and " << PairedMeasureFields[j].name;
}

} // namespace
