#include "analysis/FisherProbabilities.h"

#include "analysis/NoncentralHypergeometric.h"
#include "tests/analysis/ExactFisher.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct TableCase {
    const char* name;
    std::int32_t a, b, c, d;
};

class FisherMethodsTest : public testing::TestWithParam<TableCase> {};

// Where the running products neither overflow nor pile up rounding errors
// over long loops, the window of the ratios from the mode gives the same
// probabilities to a few units in the 18th significant digit. What it leaves
// out is below 2^-70 of the total on either side, and what of that is not
// above P(a), which the two-sided test counts, is below 2^-70 of P(a).
TEST_P(FisherMethodsTest, ProductsAndTheWindowAgree) {
    const TableCase& t = GetParam();
    const FisherMargins m(t.a, t.b, t.c, t.d);
    const auto products = ProbabilitiesByProducts(m);
    ASSERT_TRUE(products);
    std::vector<WeightTerm> terms;
    WalkWindow(m, 0, t.a, terms);
    long double total = 0;
    for (const WeightTerm& term : terms)
        total = total + term.w;

    std::vector<bool> inWindow(products->size());
    for (const WeightTerm& term : terms) {
        const long double p = (*products)[term.i - m.lo];
        inWindow[term.i - m.lo] = true;
        EXPECT_LE(std::fabs(term.w / total - p), 5e-18L * p) << "i = " << term.i;
    }
    const long double atA = (*products)[t.a - m.lo];
    long double outside = 0, outsideNotAbove = 0;
    for (std::size_t k = 0; k < products->size(); ++k)
        if (!inWindow[k]) {
            outside = outside + (*products)[k];
            if ((*products)[k] <= atA)
                outsideNotAbove = outsideNotAbove + (*products)[k];
        }
    EXPECT_LE(outside, 2 * 0x1p-70L);
    EXPECT_LE(outsideNotAbove, 2 * 0x1p-70L * atA);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FisherMethodsTest,
    testing::Values(TableCase{"Default", 40, 15, 15, 3}, TableCase{"MirrorTie", 4, 6, 6, 4},
                    TableCase{"LargerMirrorTie", 7, 13, 13, 7},
                    TableCase{"ModeAtTheLowEnd", 1, 5, 5, 1}, TableCase{"Unbalanced", 12, 5, 7, 20},
                    TableCase{"Skewed", 3, 40, 25, 2}, TableCase{"Medium", 150, 80, 60, 210},
                    TableCase{"Hundreds", 100, 100, 100, 100},
                    TableCase{"WideRange", 200, 300, 250, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FisherMethodsTest, ProductsReportTheOverflowOfTheBinomial) {
    EXPECT_FALSE(ProbabilitiesByProducts(FisherMargins(8196, 8196, 0, 0)));
    EXPECT_TRUE(ProbabilitiesByProducts(FisherMargins(8195, 8195, 0, 0)));
}

// Far in the tails the window steps over thousands of weights on both sides:
// the observed one and its mirror image, 8,000 steps from the mode, still
// sum to the exact probability.
TEST(FisherMethodsTest, WindowsWithSkippedWeightsAgreeWithExactArithmetic) {
    for (const TableCase& t : {TableCase{"FarTail", 23000, 7000, 7000, 23000},
                               TableCase{"Skewed", 4350, 25650, 6650, 3350}}) {
        const ExactFisher exact = ExactFisherProbabilities(t.a, t.b, t.c, t.d);
        const FisherResult p = FisherProbabilities(t.a, t.b, t.c, t.d);
        EXPECT_LT(RelativeError(p.twoSided, exact.twoSided), 1e-17) << t.name;
        EXPECT_LT(RelativeError(p.oneSided, exact.oneSided), 1e-17) << t.name;
    }
}

TEST(FisherMethodsTest, ProductPassesCountTheInnerLoops) {
    EXPECT_EQ(FisherMargins(40, 15, 15, 3).ProductPasses(), 1216); // 73 + 72 + ... + 55
    EXPECT_EQ(FisherMargins(30000, 0, 0, 0).ProductPasses(), 30000);
    EXPECT_EQ(FisherMargins(10, 10, 999999990, 10).ProductPasses(), 21 * 1000000020LL - 210);
}

} // namespace
