#include "analysis/binomial/HalfBinomialTails.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/paired/ComputePairedMeasures.h"
#include "analysis/paired/PairedMeasureFields.h"
#include "tests/analysis/BinomialOracle.h"
#include "tests/analysis/MpfrReal.h"
#include "tests/analysis/PairedReference.h"
#include "tests/analysis/RandomTables.h"
#include "tests/analysis/ReferenceMatch.h"
#include "tests/support/FuzzCount.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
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

// McNemar's exact probabilities within 2^-58 relative of the 256-bit ones
// (their own rounding adds half a unit), and shown as 0 below the normal
// range.
::testing::AssertionResult WithinLastDigits(long double value, const Real& expected) {
    const long double e = expected.Nearest();
    if (std::fabs(e) < std::numeric_limits<long double>::min()
            ? ShownProbability(value) == 0
            : std::fabs(value - e) <= 0x1p-58L * std::fabs(e))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << static_cast<double>((value - e) / e) << " relative from " << static_cast<double>(e);
}

::testing::AssertionResult TailsMatchReference(std::int64_t b, std::int64_t m) {
    const HalfBinomialTails tails = HalfBinomialTailsAbout(b, m);
    const ReferenceTails about = ReferenceBinomialTails(b, m, 0);
    const ReferenceTails smaller = ReferenceBinomialTails(std::min(b, m - b), m, 0);
    const struct {
        const char* name;
        long double value;
        Real expected;
    } checks[] = {
        {"P(B <= b)", tails.atMost, Real(about.below) + Real(about.at)},
        {"P(B >= b)", tails.atLeast, Real(about.at) + Real(about.above)},
        {"mid-p", tails.smallerMidP, Real(smaller.below) + Real(smaller.at) / Real(2.0L)},
    };
    std::string differences;
    for (const auto& check : checks) {
        if (const ::testing::AssertionResult match = WithinLastDigits(check.value, check.expected);
            !match)
            differences += std::string(check.name) + ": " + match.message() + "\n";
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << b << " of " << m << ":\n" << differences;
}

constexpr std::int64_t Widest = 4294967294, Half = Widest / 2;

TEST(McNemarExactTailsTest, AgreeWithHighPrecisionToTheLastDigits) {
    const struct {
        std::int64_t b, m;
    } cases[] = {
        // The ends and the published 1 of 8; a single pair.
        {0, 8},
        {1, 8},
        {8, 8},
        {0, 1},
        {1, 1},
        {3, 10},
        // At the mode, a unit off it, either side, and tails of a few thousand.
        {500, 1000},
        {499, 1000},
        {501, 1000},
        {40, 100},
        {2100, 5000},
        // Tails near the end of the range of a moderate m, where k / m is far
        // from 1/2 and ln P passes -11,000: 5.8e-4906, and 1e-4935 below.
        {12200, 60000},
        {47800, 60000},
        {12150, 60000},
        {1, 16000},
        // The widest distribution: its middle, a unit and 30,000 off it (the
        // sum walked as pairs), 1e-73, 1.3e-4910, and 1.5e-4938 below the range.
        {Half, Widest},
        {Half - 1, Widest},
        {Half - 30000, Widest},
        {Half + 600000, Widest},
        {Half - 4926000, Widest},
        {Half + 4926000, Widest},
        {Half - 4940000, Widest},
        {1, Widest},
        {Widest - 3, Widest},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(TailsMatchReference(c.b, c.m));
}

TEST(McNemarExactTailsTest, RandomCountsAgreeToTheLastDigits) {
    std::mt19937_64 random(20261223);
    for (int k = 0; k < 40; ++k) {
        const std::int64_t b = RandomCount(random), c = RandomCount(random);
        if (b + c > 0) {
            ASSERT_TRUE(TailsMatchReference(b, b + c));
        }
    }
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
