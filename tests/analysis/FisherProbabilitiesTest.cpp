#include "analysis/FisherProbabilities.h"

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
// over long loops, the two methods give the same probabilities to a few
// units in the 18th significant digit.
TEST_P(FisherMethodsTest, ProductsAndRatiosAgree) {
    const TableCase& t = GetParam();
    const FisherMargins m(t.a, t.b, t.c, t.d);
    const auto products = ProbabilitiesByProducts(m);
    ASSERT_TRUE(products);
    const std::vector<long double> ratios = ProbabilitiesByRatios(m);
    ASSERT_EQ(ratios.size(), products->size());
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const long double p = (*products)[k];
        EXPECT_LE(std::fabs(ratios[k] - p), 5e-18L * p) << "i = " << m.lo + k;
    }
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

TEST(FisherMethodsTest, ProductPassesCountTheInnerLoops) {
    EXPECT_EQ(FisherMargins(40, 15, 15, 3).ProductPasses(), 1216); // 73 + 72 + ... + 55
    EXPECT_EQ(FisherMargins(30000, 0, 0, 0).ProductPasses(), 30000);
    EXPECT_EQ(FisherMargins(10, 10, 999999990, 10).ProductPasses(), 21 * 1000000020LL - 210);
}

} // namespace
