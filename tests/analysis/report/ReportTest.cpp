/*
 * Pins the exact text BuildReport makes from a TTableAnalysis, including section order, CRLF line
 * ends and number format. Head holds the part that depends on the counts, margins and expected
 * frequencies, so the two full reports differ just in the results after it. The last test fills in
 * fields that contradict each other, to show that the report prints what is stored and
 * recalculates nothing.
 */
#include "analysis/report/Report.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TTableAnalysis DefaultTable() {
    TTableAnalysis t;
    t.a = 40;
    t.b = 15;
    t.c = 15;
    t.d = 3;
    // Margins come first because the expected frequencies are built from them: Ea = 55 * 55 / 73 =
    // 41.438.
    t.RefreshMargins();
    t.RefreshExpected();
    return t;
}

// Ends after the [FISHER] heading so that each test appends its own results. The condition is OK
// although Ed is below 5, since n = 73 exceeds 40.
const std::string Head = "[DATA]\r\n"
                         "\r\n"
                         "[SAMPLE VALUES]\r\n"
                         "a=40\r\n"
                         "b=15\r\n"
                         "c=15\r\n"
                         "d=3\r\n"
                         "[PERIPHERAL VALUES]\r\n"
                         "n1_=55\r\n"
                         "n2_=18\r\n"
                         "n_1=55\r\n"
                         "n_2=18\r\n"
                         "n  =73\r\n"
                         "[EXPECTED VALUES]\r\n"
                         "Ea=41.4383561643836\r\n"
                         "Eb=13.5616438356164\r\n"
                         "Ec=13.5616438356164\r\n"
                         "Ed=4.43835616438356\r\n"
                         "[YATES CONDITION]\r\n"
                         "condition=OK\r\n"
                         "\r\n"
                         "[RESULTS]\r\n"
                         "\r\n"
                         "[FISHER]\r\n";

// Refreshing touches no result field, so these still hold their initial 0.
TEST(ReportTest, BeforeAnyCalculationPrintsZeroResults) {
    EXPECT_EQ(BuildReport(DefaultTable(), '.'), Head + "P1=0\r\n"
                                                       "P2=0\r\n"
                                                       "[YATES]\r\n"
                                                       "CHISQ=0\r\n"
                                                       "P=0\r\n"
                                                       "[CHISQ]\r\n"
                                                       "CHISQ=0\r\n"
                                                       "P=0\r\n");
}

TEST(ReportTest, AfterCalculationPrintsTheResultsInTheirSections) {
    TTableAnalysis t = DefaultTable();
    AnalyseWholeTable(t);
    EXPECT_EQ(BuildReport(t, '.'), Head + "P1=0.531645615819319\r\n"
                                          "P2=0.284303717960563\r\n"
                                          "[YATES]\r\n"
                                          "CHISQ=0.349489082746659\r\n"
                                          "P=0.55440249049656\r\n"
                                          "[CHISQ]\r\n"
                                          "CHISQ=0.821166207529844\r\n"
                                          "P=0.364839414695189\r\n");
}

TEST(ReportTest, PrintsFieldsAsTheyStand) {
    TTableAnalysis t;
    t.a = -3;
    // Above 2,147,483,647, so a 32-bit conversion on the way to the text would show.
    t.n = 4000000000;
    t.Ea = 0.5L;
    t.FisherP1 = -1;
    t.YatesChiSq = 0.000015L;
    const std::string report = BuildReport(t, ',');
    // The leading line break ties the match to the start of a line; without it "a=" could match
    // inside "Ea=".
    EXPECT_NE(report.find("\r\na=-3\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nn  =4000000000\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nEa=0,5\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\ncondition=NG\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nP1=-1\r\n"), std::string::npos);
    // CHISQ= occurs in two sections, so the heading is part of the search. Small values switch to
    // an exponent, and the chosen decimal separator applies there too.
    EXPECT_NE(report.find("\r\n[YATES]\r\nCHISQ=1,5E-5\r\n"), std::string::npos);
}

} // namespace
