#include "analysis/fisher/Prob.h"

#include "analysis/numeric/Errors.h"
#include "analysis/numeric/NumberFormat.h"
#include "tests/analysis/ExactFisher.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

std::string General(long double x) {
    return FormatGeneral(x, '.');
}

// In extended precision: gtest's EXPECT_NEAR compares doubles.
long double RelativeDifference(long double value, long double expected) {
    return std::fabs(value - expected) / std::fabs(expected);
}

struct CdfCase {
    const char* name;
    long double x;
    const char* lower;
};

class ChiSquareCdfTest : public testing::TestWithParam<CdfCase> {};

TEST_P(ChiSquareCdfTest, MatchesTheReferenceValueToFifteenDigits) {
    EXPECT_EQ(General(ChiSquareCdf(1, GetParam().x)), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    OneDegreeOfFreedom, ChiSquareCdfTest,
    testing::Values(CdfCase{"DefaultTableChiSquare", 0.821166207529844L, "0.635160585304811"},
                    CdfCase{"DefaultTableYates", 0.349489082746659L, "0.44559750950344"},
                    CdfCase{"One", 1, "0.682689492137086"},
                    CdfCase{"FivePercentPoint", 3.84145882069412L, "0.95"},
                    CdfCase{"Ten", 10, "0.998434597741997"},
                    // The first added term no longer changes the sum.
                    CdfCase{"Tiny", 1e-300L, "7.97884560802865E-151"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChiSquareCdfTest, ZeroGivesZeroAndNegativeIsAnInvalidOperation) {
    EXPECT_EQ(ChiSquareCdf(1, 0), 0);
    EXPECT_EQ(ChiSquareCdf(1, -0.0L), 0);
    EXPECT_THROW(ChiSquareCdf(1, -1), EInvalidOp);
}

TEST(ChiSquareCdfTest, NonFiniteXAndDegreesBelowOneAreInvalidOperations) {
    constexpr long double infinity = std::numeric_limits<long double>::infinity();
    for (const long double x :
         {infinity, -infinity, std::numeric_limits<long double>::quiet_NaN()}) {
        EXPECT_THROW(ChiSquareCdf(1, x), EInvalidOp) << x;
        EXPECT_THROW(ChiSquareUpper(1, x), EInvalidOp) << x;
    }
    for (const std::int32_t df : {0, -1, std::numeric_limits<std::int32_t>::min()})
        EXPECT_THROW(ChiSquareCdf(df, 0.5L), EInvalidOp) << df;
}

// Where x / 2 is rounded the logarithm used to be taken of the rounded half:
// the smallest x (half of it rounds to 0) looped for ever and three times it
// came out 15% high.
TEST(ChiSquareCdfTest, SubnormalXGivesTheLeadingTermOfTheSeries) {
    constexpr long double smallest = std::numeric_limits<long double>::denorm_min();
    constexpr long double pi = std::numbers::pi_v<long double>;
    const long double largestSubnormal = std::numeric_limits<long double>::min() - smallest;
    for (const long double x : {smallest, 3 * smallest, largestSubnormal}) {
        // sqrt(2x / pi), scaled exactly into the normal range and back.
        const long double expected = std::ldexp(std::sqrt(std::ldexp(x, 16446) * 2 / pi), -8223);
        EXPECT_LT(RelativeDifference(ChiSquareCdf(1, x), expected), 1e-15L) << x;
    }
    // The true value, x / 2, is half the smallest subnormal.
    EXPECT_LE(ChiSquareCdf(2, smallest), smallest);
}

TEST(ChiSquareCdfTest, TwoDegreesOfFreedomIsOneMinusExponential) {
    for (const long double x : {0.5L, 3.0L, 20.0L})
        EXPECT_LT(RelativeDifference(ChiSquareCdf(2, x), -std::expm1(-x / 2)), 1e-18L) << x;
}

// Past x = 22,720 the leading term of the series leaves the normal range and
// the sum used to come out as 0.987, 1.496 and then 0.
TEST(ChiSquareCdfTest, IsOneWhereTheLeadingTermIsNoLongerNormal) {
    for (const long double x : {22720.0L, 22800.0L, 22808.0L, 22809.0L, 1e6L, 1e12L, 1e4000L})
        EXPECT_EQ(ChiSquareCdf(1, x), 1) << x;
}

struct UpperCase {
    const char* name;
    long double x;
    long double upper; // erfc(sqrt(x/2)) to 40 digits, computed independently
};

class ChiSquareUpperTest : public testing::TestWithParam<UpperCase> {};

// Formed as 1 - ChiSquareCdf, these lost everything below about 1e-19
// (x = 100 gave 2.6e-18 instead of 1.52e-23).
TEST_P(ChiSquareUpperTest, KeepsItsRelativeAccuracy) {
    const long double x = GetParam().x;
    const long double upper = ChiSquareUpper(1, x);
    // Rounding sqrt(x/2) alone moves erfc by about x * 5e-20 relative.
    EXPECT_LT(RelativeDifference(upper, GetParam().upper), 1e-18L + x * 1e-19L) << General(upper);
}

INSTANTIATE_TEST_SUITE_P(
    OneDegreeOfFreedom, ChiSquareUpperTest,
    testing::Values(UpperCase{"DefaultTableChiSquare", 0.821166207529844L,
                              0.3648394146951891092090280486883323681841L},
                    // About a quarter of the x between 60 and 350 sum above 1.
                    UpperCase{"Sixty", 60, 9.48573757107384838848042894860281013012e-15L},
                    UpperCase{"Hundred", 100, 1.5239706048321052131946686503198616727e-23L},
                    UpperCase{"Thousand", 1000, 1.795832784800726194588602317556213659547e-219L},
                    UpperCase{"BeyondTheSeries", 22720,
                              1.375315583841222332662794127028036184433e-4936L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChiSquareUpperTest, StaysWithinZeroAndOne) {
    EXPECT_EQ(ChiSquareUpper(1, 0), 1);
    EXPECT_EQ(ChiSquareUpper(1, 1e6L), 0);
    for (long double x = 60; x < 350; x += 0.37L) {
        const long double upper = ChiSquareUpper(1, x);
        ASSERT_GT(upper, 0) << x;
        ASSERT_LT(upper, 1e-13L) << x;
    }
}

struct FisherCase {
    const char* name;
    std::int32_t a, b, c, d;
    const char* twoSided;
    const char* oneSided;
};

class FisherExactTest : public testing::TestWithParam<FisherCase> {};

TEST_P(FisherExactTest, MatchesTheReferenceValueToFifteenDigits) {
    const FisherCase& t = GetParam();
    EXPECT_EQ(General(FisherExact(t.a, t.b, t.c, t.d, false)), t.twoSided);
    EXPECT_EQ(General(FisherExact(t.a, t.b, t.c, t.d, true)), t.oneSided);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceTables, FisherExactTest,
    testing::Values(
        FisherCase{"DefaultTable", 40, 15, 15, 3, "0.531645615819319", "0.284303717960563"},
        FisherCase{"AllZero", 0, 0, 0, 0, "1", "1"}, FisherCase{"Diagonal", 1, 0, 0, 1, "1", "0.5"},
        // No association: the one-sided sum takes the upper range a..hi.
        FisherCase{"NoAssociation", 2, 2, 2, 2, "1", "0.757142857142857"},
        FisherCase{"Strong", 1, 5, 5, 1, "0.0800865800865801", "0.04004329004329"},
        // The mirror tables tie in exact arithmetic but not as computed; an
        // exact comparison dropped them (0.417588603347117, 0.0692392762132086).
        FisherCase{"MirrorTieFour", 4, 6, 6, 4, "0.656281798696659", "0.32814089934833"},
        FisherCase{"MirrorTieSeven", 7, 13, 13, 7, "0.112833775483096", "0.056416887741548"},
        FisherCase{"AtCapacity", 30000, 0, 0, 0, "1", "1"},
        FisherCase{"BeyondCapacity", 30001, 0, 0, 0, "-1", "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountsCase {
    const char* name;
    std::int32_t a, b, c, d;
};

class FisherExactAgainstExactTest : public testing::TestWithParam<CountsCase> {};

// Exact rational sums, with ties decided exactly.
TEST_P(FisherExactAgainstExactTest, AgreesWithExactArithmetic) {
    const CountsCase& t = GetParam();
    const ExactFisher exact = ExactFisherProbabilities(t.a, t.b, t.c, t.d);
    EXPECT_LT(RelativeError(FisherExact(t.a, t.b, t.c, t.d, false), exact.twoSided), 1e-17);
    EXPECT_LT(RelativeError(FisherExact(t.a, t.b, t.c, t.d, true), exact.oneSided), 1e-17);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FisherExactAgainstExactTest,
    testing::Values(CountsCase{"Default", 40, 15, 15, 3}, CountsCase{"MirrorTie", 4, 6, 6, 4},
                    CountsCase{"LargerMirrorTie", 30, 50, 50, 30},
                    CountsCase{"SymmetricCentre", 10, 10, 10, 10},
                    CountsCase{"Unbalanced", 12, 5, 7, 20}, CountsCase{"OneEmptyCell", 0, 9, 7, 3},
                    CountsCase{"Skewed", 3, 40, 25, 2}, CountsCase{"Medium", 150, 80, 60, 210},
                    CountsCase{"HugeCountNarrowRange", 0, 100000, 5, 7},
                    // Running products of 70,000 passes for each table erred
                    // by 2.4e-16 and showed 0.000141113384435918 (...919).
                    CountsCase{"LongLoops", 4, 70857, 1, 1},
                    // Beyond the pass limit of the running products:
                    CountsCase{"Thousands", 1000, 1000, 1000, 1000},
                    CountsCase{"EightThousands", 8000, 8000, 8000, 8000},
                    // Binomials past the extended range raised EOverflow.
                    CountsCase{"TenThousands", 10000, 10000, 10000, 10000},
                    CountsCase{"SingleTableOfLargeRow", 8196, 8196, 0, 0},
                    CountsCase{"FirstRowAtTheOverflowBound", 16392, 0, 0, 0},
                    // About 10^9 passes for each of 21 tables.
                    CountsCase{"OneHugeCount", 10, 10, 999999990, 10},
                    // Distinct probabilities 1e-7 apart: a tolerance of 1e-7
                    // would give 0.9420 instead of 0.9228.
                    CountsCase{"NearTies", 697, 1104, 149413, 235489},
                    CountsCase{"WidestRange", 15000, 15000, 15000, 15000},
                    // Arbitrary tables of 10^2 to 10^4 counts.
                    CountsCase{"Random1", 37, 18, 52, 9}, CountsCase{"Random2", 412, 95, 233, 601},
                    CountsCase{"Random3", 1894, 3310, 2702, 1046},
                    CountsCase{"Random4", 5120, 312, 4477, 90}),
    [](const auto& info) { return std::string(info.param.name); });

// A negative count used to put a outside lo..hi or below the working table.
TEST(FisherExactTest, NegativeCountsAreNotComputed) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::min();
    const CountsCase cases[] = {{"a", -1, 5, 5, 5},      {"b", 5, -1, 5, 5},
                                {"c", 5, 5, -1, 5},      {"d", 5, 5, 5, -1},
                                {"all", -1, -1, -1, -1}, {"lowest", most, 0, 0, 0}};
    for (const CountsCase& t : cases)
        for (const bool oneSided : {false, true})
            EXPECT_EQ(FisherExact(t.a, t.b, t.c, t.d, oneSided), -1) << t.name;
}

TEST(FisherExactTest, SumsStayWithinOne) {
    for (std::int32_t k = 1; k <= 60; ++k)
        for (const bool oneSided : {false, true})
            ASSERT_LE(FisherExact(k, k, k, k, oneSided), 1) << k;
}

} // namespace
