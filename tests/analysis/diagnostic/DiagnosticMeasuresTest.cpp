/*
 * Checks the measures computed from a fourfold table against reference values, field by field
 * through one shared table of member pointers. Fixed tables, chosen for their zeros, bounds and
 * extreme settings, run as separate parameterized cases; random tables then go through the same
 * comparison in one loop. Two further tests cover a negative count, which needs no reference, and
 * the field table itself. The comparisons walk that table, so a member absent from it would go
 * unchecked.
 */
#include "analysis/diagnostic/ComputeDiagnosticMeasures.h"
#include "analysis/diagnostic/DiagnosticMeasureFields.h"
#include "tests/analysis/DiagnosticReference.h"
#include "tests/analysis/RandomTables.h"
#include "tests/analysis/ReferenceMatch.h"
#include "tests/support/FuzzCount.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace {

// The defaults stand last so that a case can stop after its counts; one that sets a level has to
// spell out the prevalence before it. The functions under test take these two in the opposite
// order, level first.
struct DiagnosticCase {
    const char* name;
    std::int32_t a, b, c, d;
    std::optional<long double> prevalence = 0.1L;
    long double level = 0.95L;
};

// Found by GoogleTest through the argument's type, both for the parameter of a failing case and
// for PrintToString in the random test.
void PrintTo(const DiagnosticCase& t, std::ostream* os) {
    *os << t.a << ", " << t.b << ", " << t.c << ", " << t.d << " at "
        << static_cast<double>(t.level);
}

class DiagnosticMeasuresTest : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(DiagnosticMeasuresTest, AgreeWithHighPrecisionAndTheirNaAndInf) {
    const DiagnosticCase& t = GetParam();
    EXPECT_TRUE(
        FieldsMatchReference(ComputeDiagnosticMeasures(t.a, t.b, t.c, t.d, t.level, t.prevalence),
                             ReferenceDiagnosticMeasures(t.a, t.b, t.c, t.d, t.level, t.prevalence),
                             DiagnosticMeasureFields));
}

// Two such counts already add up to 2^32 - 2, beyond 32 bits, so the margins of these tables need
// wider arithmetic.
constexpr std::int32_t Max = 2147483647;

// With a = 0, b = 4, c = 6, d = 3 the sensitivity is 0 and the specificity 3/7; at prevalence 1
// the positive predictive value is then 0 * 1 / (0 * 1 + 4/7 * 0), which is 0/0. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tables, DiagnosticMeasuresTest,
    testing::Values(DiagnosticCase{"Typical", 1, 1, 7, 12},
                    DiagnosticCase{"Screening", 40, 15, 15, 3},
                    DiagnosticCase{"NinetyNinePercent", 40, 15, 15, 3, 0.3L, 0.99L},
                    DiagnosticCase{"WithoutPrevalence", 40, 15, 15, 3, std::nullopt},
                    DiagnosticCase{"Empty", 0, 0, 0, 0},
                    // No condition present: sensitivity, the likelihood ratios and Youden NA.
                    DiagnosticCase{"NoneWithTheCondition", 0, 5, 0, 7},
                    DiagnosticCase{"AllWithTheCondition", 4, 0, 3, 0},
                    // b = 0 < a: LR+ and the DOR Inf, their limits NA; c = 0: LR- = 0.
                    DiagnosticCase{"NoFalsePositives", 5, 0, 2, 9},
                    // a = b = 0: LR+ and the positive predictive values NA.
                    DiagnosticCase{"NoPositives", 0, 0, 3, 9},
                    // d = 0 < c: LR- Inf; c = d = 0: LR- and NPV NA.
                    DiagnosticCase{"NoTrueNegatives", 6, 3, 2, 0},
                    DiagnosticCase{"NoNegatives", 4, 2, 0, 0},
                    // ad = 0 < bc: the DOR 0 without limits.
                    DiagnosticCase{"AlwaysWrong", 0, 4, 5, 0},
                    // se = sp = 1: Wilson's and the exact upper limits 1, npv_at and ppv_at 1.
                    DiagnosticCase{"Perfect", 10, 0, 0, 10},
                    // At prevalence 0 and 1 the predictive values' denominators can vanish.
                    DiagnosticCase{"PerfectAtPrevalenceZero", 10, 0, 0, 10, 0.0L},
                    DiagnosticCase{"PrevalenceZero", 8, 2, 3, 7, 0.0L},
                    DiagnosticCase{"PrevalenceOne", 8, 2, 3, 7, 1.0L},
                    DiagnosticCase{"UselessAtPrevalenceOne", 0, 4, 6, 3, 1.0L},
                    DiagnosticCase{"LowLevel", 8, 2, 3, 7, 0.5L, 1e-9L},
                    // Proportions of counts up to 2^33 - 4.
                    DiagnosticCase{"Largest", Max, Max, Max, Max},
                    DiagnosticCase{"LargestAccurate", Max, 1, 1, Max, 1e-6L},
                    DiagnosticCase{"LargestInaccurate", 1, Max, Max, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Random tables of every magnitude at levels from 1e-9 to 1 - 1e-6 and
// prevalences from 0 to 1 ("./dev fuzz" runs many more).
TEST(DiagnosticMeasuresFuzz, RandomTablesAgreeWithHighPrecision) {
    const long long count = FuzzCount(8, "FOURFOLD_MEASURES_FUZZ_COUNT");
    // The fixed seed repeats the sequence from run to run, so a failing table comes up again.
    std::mt19937_64 random(20261222);
    for (long long k = 0; k < count; ++k) {
        // Braces evaluate their initializers from left to right, which fixes the order of the
        // draws; reordering the fields would give other tables from the same seed.
        const DiagnosticCase t{"",
                               RandomCount(random),
                               RandomCount(random),
                               RandomCount(random),
                               RandomCount(random),
                               std::uniform_real_distribution<double>(0, 1)(random),
                               RandomLevel(random)};
        // The first mismatch ends the test and prints its table.
        ASSERT_TRUE(FieldsMatchReference(
            ComputeDiagnosticMeasures(t.a, t.b, t.c, t.d, t.level, t.prevalence),
            ReferenceDiagnosticMeasures(t.a, t.b, t.c, t.d, t.level, t.prevalence),
            DiagnosticMeasureFields))
            << testing::PrintToString(t);
    }
    ReportFuzzCount("random diagnostic tables against the oracle", count);
}

TEST(DiagnosticMeasuresTest, NegativeCountGivesNaEverywhere) {
    // Only c is negative. Specificity, 12 / (1 + 12) from b and d alone, must be NA as well.
    const DiagnosticMeasures m = ComputeDiagnosticMeasures(1, 1, -7, 12, 0.95L, 0.1L);
    for (const DiagnosticMeasureField& field : DiagnosticMeasureFields)
        EXPECT_EQ(m.*field.member, MeasureValue::NotAvailable()) << field.name;
}

TEST(DiagnosticMeasureFieldsTest, NameEveryMemberOnce) {
    // Holds only while the struct consists of nothing but MeasureValue members. As many entries as
    // members, with no two alike, leave no member out; a size check alone would miss one listed
    // twice in place of another.
    EXPECT_EQ(DiagnosticMeasureFields.size() * sizeof(MeasureValue), sizeof(DiagnosticMeasures));
    for (std::size_t i = 0; i < DiagnosticMeasureFields.size(); ++i)
        for (std::size_t j = i + 1; j < DiagnosticMeasureFields.size(); ++j)
            EXPECT_NE(DiagnosticMeasureFields[i].member, DiagnosticMeasureFields[j].member)
                << DiagnosticMeasureFields[i].name << " and " << DiagnosticMeasureFields[j].name;
}

} // namespace
