#include "analysis/fisher/FisherProbabilities.h"

#include "analysis/conditional/WindowWalk.h"
#include "analysis/fisher/RunningProducts.h"
#include "tests/analysis/ExactFisher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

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
    const TableMargins m(t.a, t.b, t.c, t.d);
    const auto products = ProbabilitiesByProducts(m, t.a, OneSidedIsUpperTail(t.a, t.b, t.c, t.d));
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

// The running products as the long-standing single loop for each P(i), one
// pass after another: the interleaved chains must give every P(i) to the bit.
std::vector<long double> ProductsOneChainAtATime(const TableMargins& m) {
    std::vector<long double> P;
    for (std::int64_t i = m.lo; i <= m.hi; ++i) {
        const std::int64_t bi = m.row1 - i, ci = m.column1 - i, di = m.n - i - bi - ci;
        const long double I = i, B = bi, C = ci, D = di;
        long double r = 1;
        for (std::int64_t u = 1; u <= bi; ++u)
            r = ((I / u) + 1) * r;
        for (std::int64_t u = 1; u <= ci; ++u)
            r = r / ((B / (D + u)) + 1);
        for (std::int64_t u = 1; u <= i; ++u)
            r = r / (((B + D) / (C + u)) + 1);
        P.push_back(r);
    }
    return P;
}

// The two-sided test counts the P(i) not above P(a) times this, so that ties
// formed by different operations, a few units in the last place apart, count.
constexpr long double TieMargin = 1 + 1e-10L;

// Fisher's sums over P(i) as the long-standing test forms them: in ascending
// order of i, two-sided those not above P(a) (with the margin for ties),
// one-sided those from a on in the direction of the association.
FisherResult SumsAsTheTestForms(const TableCase& t, const TableMargins& m,
                                const std::vector<long double>& P) {
    const bool upward = OneSidedIsUpperTail(t.a, t.b, t.c, t.d);
    const long double limit = P[t.a - m.lo] * TieMargin;
    long double twoSided = 0, oneSided = 0;
    for (std::int64_t i = m.lo; i <= m.hi; ++i) {
        const long double p = P[i - m.lo];
        if (p <= limit)
            twoSided = twoSided + p;
        if (upward ? i >= t.a : i <= t.a)
            oneSided = oneSided + p;
    }
    return {std::min(twoSided, 1.0L), std::min(oneSided, 1.0L), FisherPath::Products};
}

// Counts the probabilities compared; fails at the first table that differs.
// Only where neither sum counts P(i), above P(a) on the far side of a from
// the one-sided tail, may it come from the ratios of the weights instead of
// the products; where the sums come from the products, they keep every bit.
testing::AssertionResult SameBitsAsOneChainAtATime(const TableCase& t, std::int64_t& compared) {
    const TableMargins m(t.a, t.b, t.c, t.d);
    const bool upward = OneSidedIsUpperTail(t.a, t.b, t.c, t.d);
    const auto P = ProbabilitiesByProducts(m, t.a, upward);
    const std::vector<long double> reference = ProductsOneChainAtATime(m);
    compared += reference.size();
    const auto failure = [&t](const char* what) {
        return testing::AssertionFailure()
               << t.a << ", " << t.b << ", " << t.c << ", " << t.d << ": " << what;
    };
    if (!P)
        return failure("no probabilities");
    const long double limit = reference[t.a - m.lo] * TieMargin;
    for (std::int64_t i = m.lo; i <= m.hi; ++i) {
        const long double p = (*P)[i - m.lo], expected = reference[i - m.lo];
        if (p == expected)
            continue;
        const bool farSide = upward ? i < t.a : i > t.a;
        if (!farSide || !(expected > limit) || std::fabs(p - expected) > 1e-16L * expected)
            return failure("a probability differs from one chain at a time");
    }
    // Tables beyond 4,000 passes take the window instead.
    if (ProductPasses(m) > 4000)
        return testing::AssertionSuccess();
    const FisherResult sums = FisherProbabilities(t.a, t.b, t.c, t.d);
    const FisherResult expected = SumsAsTheTestForms(t, m, reference);
    if (sums.twoSided != expected.twoSided || sums.oneSided != expected.oneSided)
        return failure("the sums differ from those of one chain at a time");
    return testing::AssertionSuccess();
}

TEST(FisherMethodsTest, ProductsKeepEveryBitOfOneChainAtATime) {
    std::int64_t compared = 0;
    // Every table of up to 48 counts.
    constexpr std::int32_t maxN = 48;
    for (std::int32_t a = 0; a <= maxN; ++a)
        for (std::int32_t b = 0; a + b <= maxN; ++b)
            for (std::int32_t c = 0; a + b + c <= maxN; ++c)
                for (std::int32_t d = 0; a + b + c + d <= maxN; ++d)
                    ASSERT_TRUE(SameBitsAsOneChainAtATime({"", a, b, c, d}, compared));
    // Random tables close below the pass limit, and small tables whose count d
    // reaches 2^31 - 1.
    std::mt19937_64 random(20240611);
    const auto count = [&random](std::int32_t max) {
        return std::uniform_int_distribution<std::int32_t>(0, max)(random);
    };
    for (int tables = 0; tables < 1000;) {
        const TableCase t{"", count(100), count(100), count(100), count(tables % 2 ? 100 : 3000)};
        const std::int64_t passes = ProductPasses(TableMargins(t.a, t.b, t.c, t.d));
        if (passes >= 3000 && passes <= 4000) {
            ++tables;
            ASSERT_TRUE(SameBitsAsOneChainAtATime(t, compared));
        }
    }
    for (int tables = 0; tables < 2000; ++tables)
        ASSERT_TRUE(SameBitsAsOneChainAtATime(
            {"", count(40), count(40), count(40), count(std::numeric_limits<std::int32_t>::max())},
            compared));
    std::cout << "[          ] " << compared << " probabilities compared\n";
}

TEST(FisherMethodsTest, ProductsReportTheOverflowOfTheBinomial) {
    EXPECT_FALSE(ProbabilitiesByProducts(TableMargins(8196, 8196, 0, 0), 8196, true));
    EXPECT_TRUE(ProbabilitiesByProducts(TableMargins(8195, 8195, 0, 0), 8195, true));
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
    EXPECT_EQ(ProductPasses(TableMargins(40, 15, 15, 3)), 1216); // 73 + 72 + ... + 55
    EXPECT_EQ(ProductPasses(TableMargins(30000, 0, 0, 0)), 30000);
    EXPECT_EQ(ProductPasses(TableMargins(10, 10, 999999990, 10)), 21 * 1000000020LL - 210);
}

// The weights split at a handed on to the conditional measures give the
// same tails as the walk's own sums at psi = 1: from the products over the
// whole range and from the window to the last bits, from the smooth sums of a
// wide table to their own accuracy.
TEST(FisherMethodsTest, SplitAtAGivesTheWindowsTails) {
    struct SplitCase {
        const char* name;
        std::int32_t a, b, c, d;
        long double tolerance;
    };
    for (const SplitCase& t :
         {SplitCase{"Products", 40, 15, 15, 3, 1e-16L},
          SplitCase{"ProductsWithTheFarSideBelow", 15, 3, 15, 40, 1e-16L},
          SplitCase{"Window", 412, 95, 233, 601, 1e-16L},
          SplitCase{"WindowFarFromTheMode", 20000, 10000, 10000, 20000, 1e-16L},
          SplitCase{"Wide", 125100, 124900, 124900, 125100, 1e-14L}}) {
        SCOPED_TRACE(t.name);
        SplitWeights handed{};
        FisherProbabilities(t.a, t.b, t.c, t.d, &handed);
        const SplitMoments walked = SumWindow(TableMargins(t.a, t.b, t.c, t.d), 0, t.a);
        const auto close = [&](long double value, long double expected) {
            return std::fabs(value - expected) <= t.tolerance * std::fabs(expected);
        };
        EXPECT_TRUE(close(handed.below / handed.Total(), walked.below / walked.Total()));
        EXPECT_TRUE(close(handed.at / handed.Total(), walked.at / walked.Total()));
        EXPECT_TRUE(close(handed.above / handed.Total(), walked.above / walked.Total()));
    }
}

} // namespace
