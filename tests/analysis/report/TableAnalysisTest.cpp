/*
 * Takes 2x2 tables through the steps of TTableAnalysis: counts, margins, expected frequencies,
 * then the chi-square, Yates and Fisher results. Each step works on fields stored by earlier ones,
 * so the refreshes must come before the statistics, and AnalyseWholeTable runs them in that order
 * up to a chosen last step. The tests fix the values for ordinary and very large tables and the
 * exceptions for zero totals. They also fix what is left in the fields after a failure or a
 * refresh, and the use of -1 where there is no probability.
 */
#include "analysis/report/TableAnalysis.h"

#include "analysis/numeric/Errors.h"
#include "analysis/numeric/NumberFormat.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Comparing the formatted text checks about 15 significant digits and ignores rounding in the last
// digits of a long double.
std::string General(long double x) {
    return FormatGeneral(x, '.');
}

// Brings a table to the point where the statistics can be calculated, but calculates none, so that
// a test can pick its own steps.
TTableAnalysis Refreshed(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    TTableAnalysis t = TTableAnalysis::OfCounts({a, b, c, d});
    t.RefreshMargins();
    t.RefreshExpected();
    return t;
}

TEST(TableAnalysisTest, AnalysesTheDefaultTable) {
    TTableAnalysis t = Refreshed(40, 15, 15, 3);
    EXPECT_EQ(t.n1_, 55);
    EXPECT_EQ(t.n2_, 18);
    EXPECT_EQ(t.n_1, 55);
    EXPECT_EQ(t.n_2, 18);
    EXPECT_EQ(t.n, 73);
    EXPECT_EQ(General(t.Ea), "41.4383561643836");
    EXPECT_EQ(General(t.Eb), "13.5616438356164");
    EXPECT_EQ(General(t.Ec), "13.5616438356164");
    EXPECT_EQ(General(t.Ed), "4.43835616438356");
    EXPECT_TRUE(t.YatesOK); // n > 40, although Ed is below 5

    AnalyseWholeTable(t);
    EXPECT_EQ(General(t.ChiSq), "0.821166207529844");
    EXPECT_EQ(General(t.ChiSqP), "0.364839414695189");
    EXPECT_EQ(General(t.YatesChiSq), "0.349489082746659");
    EXPECT_EQ(General(t.YatesP), "0.55440249049656");
    // FisherP1 is the two-sided probability and FisherP2 the one-sided one, hence the smaller.
    EXPECT_EQ(General(t.FisherP1), "0.531645615819319");
    EXPECT_EQ(General(t.FisherP2), "0.284303717960563");
}

// A table and the YatesOK it should get.
struct YatesCase {
    const char* name;
    std::int32_t a, b, c, d;
    bool ok;
};

class YatesConditionTest : public testing::TestWithParam<YatesCase> {};

// An expected frequency of exactly 5 is enough: 10 * 10 / 20. At n = 40 the smallest one, 14 * 14
// / 40 = 4.9, still fails the table; at n = 41 the total alone decides, and 4.78 passes.
TEST_P(YatesConditionTest, FollowsTheGrandTotalThenTheExpectedFrequencies) {
    const YatesCase& y = GetParam();
    EXPECT_EQ(Refreshed(y.a, y.b, y.c, y.d).YatesOK, y.ok);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, YatesConditionTest,
    testing::Values(YatesCase{"AllExpectedExactlyFive", 5, 5, 5, 5, true},
                    YatesCase{"FortyWithSmallExpected", 4, 10, 10, 16, false},
                    YatesCase{"FortyOneWithSmallExpected", 4, 10, 10, 17, true},
                    YatesCase{"Nineteen", 5, 5, 5, 4, false},
                    YatesCase{"ThirtyWithSmallLastExpected", 20, 5, 3, 2, false},
                    YatesCase{"FortyOne", 31, 5, 3, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The correction used to overshoot: with |ad - bc| < n/2 the corrected
// difference went negative and 5, 5, 5, 5 gave a Yates chi-square of 0.2.
TEST(TableAnalysisTest, YatesCorrectionStopsAtZero) {
    // The second table has a difference that is not 0 but still within the correction: |30 - 25| =
    // 5 against n/2 = 10.5.
    for (const auto& [a, b, c, d] : {std::array{5, 5, 5, 5}, std::array{6, 5, 5, 5}}) {
        TTableAnalysis t = Refreshed(a, b, c, d);
        t.CalcChiSq();
        t.CalcYatesChiSq();
        EXPECT_EQ(t.YatesChiSq, 0);
        EXPECT_EQ(t.YatesP, 1);
        EXPECT_LE(t.YatesChiSq, t.ChiSq);
    }
    TTableAnalysis t = Refreshed(5, 5, 5, 5);
    t.CalcChiSq();
    EXPECT_EQ(t.ChiSq, 0);
    EXPECT_EQ(t.ChiSqP, 1);
}

// With 1 - ChiSquareCdf this gave about -2e-19.
TEST(TableAnalysisTest, StrongAssociationGivesATinyPositiveProbability) {
    TTableAnalysis t = Refreshed(36, 3, 2, 57);
    t.CalcChiSq();
    t.CalcYatesChiSq();
    // erfc(sqrt(x/2)) at the exact statistics, computed independently.
    // The statistics carry a relative rounding error of a few 1e-19, which
    // the tail multiplies by about x/2.
    EXPECT_NEAR(double(t.ChiSqP / 9.329595512429926900114132060052257032638e-19L), 1, 1e-15);
    // The quotient is compared with 1 because an absolute bound of 1e-15 would accept even a
    // probability of 0 here.
    EXPECT_NEAR(double(t.YatesP / 6.077294937998650966305054646897397783857e-18L), 1, 1e-15);
}

// The grand total of nine-digit counts can pass 2,147,483,647; 32-bit totals
// wrapped and gave wrong expected frequencies and statistics.
TEST(TableAnalysisTest, TotalsOfLargeCountsDoNotWrap) {
    TTableAnalysis t = Refreshed(999999999, 123456789, 987654321, 5);
    EXPECT_EQ(t.n1_, 1123456788);
    EXPECT_EQ(t.n_1, 1987654320);
    // This total still fits in 32 bits, but the product behind Ea, 1123456788 * 1987654320 or
    // about 2.2e18, does not.
    EXPECT_EQ(t.n, 2111111114);
    EXPECT_EQ(General(t.Ea), "1057757558.65853");
    EXPECT_EQ(General(t.Eb), "65699229.3414726");
    EXPECT_EQ(General(t.Ec), "929896761.341473");
    EXPECT_EQ(General(t.Ed), "57757564.6585274");
    EXPECT_TRUE(t.YatesOK);
    AnalyseWholeTable(t);
    EXPECT_EQ(General(t.ChiSq), "115274634.115324");
    // The tail at a statistic of 1.15e8 is of the order of exp(-5.8e7), far below the smallest
    // long double, so it becomes 0.
    EXPECT_EQ(t.ChiSqP, 0);
    EXPECT_EQ(General(t.YatesChiSq), "115274632.119488");
    // Fisher's probabilities are not calculated for counts this large, and -1 marks that.
    EXPECT_EQ(t.FisherP1, -1);
    EXPECT_EQ(t.FisherP2, -1);

    // n passes 2^31 - 1 here; wrapped, it was -1307312977.
    t = Refreshed(999999999, 123456789, 987654321, 876543210);
    EXPECT_EQ(t.n, 2987654319);
    EXPECT_EQ(General(t.Ea), "747423730.985366");
    EXPECT_EQ(General(t.Eb), "376033057.014634");
    EXPECT_EQ(General(t.Ec), "1240230589.01463");
    EXPECT_EQ(General(t.Ed), "623966941.985366");
    AnalyseWholeTable(t);
    EXPECT_EQ(General(t.ChiSq), "408683370.833931");
    EXPECT_EQ(General(t.YatesChiSq), "408683369.215872");
}

TEST(TableAnalysisTest, ZeroRowTotalFailsTheChiSquareAndKeepsTheResults) {
    TTableAnalysis t = Refreshed(40, 15, 15, 3);
    AnalyseWholeTable(t);
    const TTableAnalysis before = t;

    t.a = 0;
    t.b = 0;
    t.RefreshMargins();
    t.RefreshExpected(); // Ea = Eb = 0: no division by a zero total here
    EXPECT_EQ(t.Ea, 0);
    EXPECT_THROW(t.CalcChiSq(), EZeroDivide);
    // The failed calculation stores nothing, so the fields still describe the earlier table. A
    // caller has to go by the exception, not by the values.
    EXPECT_EQ(t.ChiSq, before.ChiSq);
    EXPECT_EQ(t.ChiSqP, before.ChiSqP);
}

TEST(TableAnalysisTest, ZeroGrandTotalFailsTheRefreshAndKeepsTheExpectedFrequencies) {
    TTableAnalysis t = Refreshed(40, 15, 15, 3);
    const TTableAnalysis before = t;
    t.a = t.b = t.c = t.d = 0;
    t.RefreshMargins();
    EXPECT_EQ(t.n1_, 0);
    EXPECT_EQ(t.n, 0);
    // Here Ea would be 0 * 0 / 0, an invalid operation and not a division of a non-zero number by
    // zero.
    EXPECT_THROW(t.RefreshExpected(), EInvalidOp);
    // The margins are already those of the new table, while the expected frequencies and YatesOK
    // remain from the old one.
    EXPECT_EQ(t.Ea, before.Ea);
    EXPECT_EQ(t.Ed, before.Ed);
    EXPECT_EQ(t.YatesOK, before.YatesOK);
    EXPECT_THROW(t.CalcChiSq(), EInvalidOp);
    EXPECT_EQ(t.ChiSq, 0);
}

// With negative counts the grand total can be 0 while n1_ n_1 is not.
TEST(TableAnalysisTest, ZeroGrandTotalOfNegativeCountsIsADivisionByZero) {
    TTableAnalysis t;
    t.a = 2;
    t.b = -1;
    t.c = -1;
    t.d = 0;
    t.RefreshMargins();
    // n1_ and n_1 are both 2 - 1 = 1, so Ea would be 1 * 1 / 0.
    EXPECT_THROW(t.RefreshExpected(), EZeroDivide);
}

// N, n1_ and n_1 negative: the statistic is negative, marked by -1.
TEST(TableAnalysisTest, NegativeStatisticHasProbabilityMinusOne) {
    // n1_ = n_1 = -4, n2_ = n_2 = 2 and n = -2, so the statistic is (-6)^2 * -2 / 64 = -1.125.
    TTableAnalysis t = Refreshed(-5, 1, 1, 1);
    AnalyseWholeTable(t);
    EXPECT_LT(t.ChiSq, 0);
    EXPECT_EQ(t.ChiSqP, -1);
    EXPECT_EQ(t.YatesP, -1);
    EXPECT_EQ(t.FisherP1, -1);
    EXPECT_EQ(t.FisherP2, -1);
}

// The whole analysis names the step that failed and runs no step after it, nor
// after the last one asked for.
TEST(TableAnalysisTest, WholeAnalysisStopsAtTheFailingOrTheLastStep) {
    TTableAnalysis empty;
    // Starts at a step other than the expected one, so the check below passes only if the failure
    // overwrites it.
    TAnalysisStep failed = TAnalysisStep::CalcFisherOneSided;
    EXPECT_THROW(AnalyseWholeTable(empty, TAnalysisStep::CalcFisherOneSided, &failed), EInvalidOp);
    EXPECT_EQ(failed, TAnalysisStep::RefreshExpected);

    TTableAnalysis emptyColumn;
    emptyColumn.a = 4;
    emptyColumn.c = 5;
    // The second column is empty, so n_2 = 0 but n = 9: the expected frequencies can still be
    // calculated, and the chi-square is the first step to fail.
    EXPECT_THROW(AnalyseWholeTable(emptyColumn, TAnalysisStep::CalcFisherOneSided, &failed),
                 EZeroDivide);
    EXPECT_EQ(failed, TAnalysisStep::CalcChiSq);
    // Still the initial 0 and not -1, which shows that no Fisher step ran.
    EXPECT_EQ(emptyColumn.FisherP1, 0);

    TTableAnalysis upToChiSquare = Refreshed(40, 15, 15, 3);
    AnalyseWholeTable(upToChiSquare, TAnalysisStep::CalcChiSq);
    EXPECT_GT(upToChiSquare.ChiSq, 0);
    EXPECT_EQ(upToChiSquare.YatesChiSq, 0);
    EXPECT_EQ(upToChiSquare.FisherP1, 0);
}

TEST(TableAnalysisTest, RefreshLeavesTheResultsOfTheEarlierTable) {
    TTableAnalysis t = Refreshed(40, 15, 15, 3);
    AnalyseWholeTable(t);
    const TTableAnalysis before = t;
    // Changes the total from 73 to 83. The results below stay those of the old table until they
    // are calculated again.
    t.c = 25;
    t.RefreshMargins();
    t.RefreshExpected();
    EXPECT_EQ(t.n, 83);
    EXPECT_EQ(t.ChiSq, before.ChiSq);
    EXPECT_EQ(t.ChiSqP, before.ChiSqP);
    EXPECT_EQ(t.YatesChiSq, before.YatesChiSq);
    EXPECT_EQ(t.YatesP, before.YatesP);
    EXPECT_EQ(t.FisherP1, before.FisherP1);
    EXPECT_EQ(t.FisherP2, before.FisherP2);
}

// Without a Fisher probability the calculation stores -1 and does not throw. Unlike 0, that value
// cannot be mistaken for a very small probability.
TEST(TableAnalysisTest, FisherNotComputedStoresMinusOne) {
    TTableAnalysis t;
    t.a = 30001;
    t.CalcFisher(false);
    t.CalcFisher(true);
    EXPECT_EQ(t.FisherP1, -1);
    EXPECT_EQ(t.FisherP2, -1);
}

} // namespace
