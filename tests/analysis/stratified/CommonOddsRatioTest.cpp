#include "analysis/stratified/CommonOddsRatio.h"

#include "analysis/conditional/StrataConvolution.h"
#include "analysis/measures/ConditionalMeasures.h"
#include "analysis/measures/ConditionalRoots.h"
#include "tests/analysis/ExactFisher.h"
#include "tests/analysis/StrataConvolutionOracle.h"
#include "tests/support/FuzzCount.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Strata = std::vector<Stratum>;

constexpr long double Tolerance = 1e-13L;

double Relative(long double value, const Real& expected) {
    return static_cast<double>(std::fabs(value / expected.Nearest() - 1));
}

// The smallest and largest T of the set, and the observed one.
struct Range {
    std::int64_t lowest = 0, highest = 0, anchor = 0;
};
Range RangeOf(const Strata& strata) {
    Range r;
    for (const Stratum& s : strata) {
        const std::int64_t row1 = std::int64_t{s[0]} + s[1], column1 = std::int64_t{s[0]} + s[2];
        r.lowest += std::max<std::int64_t>(0, std::int64_t{s[0]} - s[3]);
        r.highest += std::min(row1, column1);
        r.anchor += s[0];
    }
    return r;
}

// A root t of the oracle's function f(t) = value, with slope f'(t), is
// within Tolerance of ours, t0, when the Newton step from t0 at 256 bits,
// -f(t0)/f'(t0), is that short: the error of the step is of the order of
// its square.
::testing::AssertionResult RootWithin(const char* name, const MeasureValue& psi,
                                      const Strata& strata, int kind, long double target) {
    if (!psi.IsFinite() || !(psi.value > 0))
        return ::testing::AssertionFailure() << name << " is no positive number";
    const Real t = Log(Real(psi.value));
    const StrataSumsAt s = StrataSumsOracle(strata, t);
    const Real value = kind == 0  ? s.excess
                       : kind < 0 ? s.greater - Real(target)
                                  : s.less - Real(target);
    const Real slope = kind == 0 ? s.variance : kind < 0 ? s.greaterSlope : s.lessSlope;
    const long double step = std::fabs((value / slope).Nearest());
    if (step <= Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name << " = " << static_cast<double>(psi.value) << " is " << static_cast<double>(step)
           << " in ln psi from the root";
}

// Every exact value of the set against the references: the p-values
// exactly (GMP) or at 256 bits for sets too large for it, the roots by the
// Newton step at 256 bits from them, and the ends of the range.
void ExpectMatchesReferences(const Strata& strata, long double level, bool exact) {
    const CommonOddsRatio r = ComputeCommonOddsRatio(strata, level);
    ASSERT_EQ(r.error, "");
    if (exact) {
        const ExactStrataTest e = ExactStrataTestAtOne(strata);
        EXPECT_LE(RelativeError(r.exact_less.value, e.less), Tolerance);
        EXPECT_LE(RelativeError(r.exact_greater.value, e.greater), Tolerance);
        EXPECT_LE(RelativeError(r.exact_two_sided.value, e.twoSided), Tolerance);
    } else {
        const StrataSumsAt s = StrataSumsOracle(strata, Real(0.0L));
        EXPECT_LE(Relative(r.exact_less.value, s.less), Tolerance);
        EXPECT_LE(Relative(r.exact_greater.value, s.greater), Tolerance);
        EXPECT_LE(Relative(r.exact_two_sided.value, s.twoSided), Tolerance);
    }
    const Range range = RangeOf(strata);
    const long double half = (1 - level) / 2;
    if (range.anchor == range.lowest) {
        EXPECT_EQ(r.or_cmle, MeasureValue::Of(0));
        EXPECT_EQ(r.or_exact_lower, MeasureValue::Of(0));
    } else {
        EXPECT_TRUE(RootWithin("or_exact_lower", r.or_exact_lower, strata, -1, half));
    }
    if (range.anchor == range.highest) {
        EXPECT_EQ(r.or_cmle, MeasureValue::Infinite());
        EXPECT_EQ(r.or_exact_upper, MeasureValue::Infinite());
    } else {
        EXPECT_TRUE(RootWithin("or_exact_upper", r.or_exact_upper, strata, 1, half));
    }
    if (range.anchor != range.lowest && range.anchor != range.highest) {
        EXPECT_TRUE(RootWithin("or_cmle", r.or_cmle, strata, 0, 0));
    }
}

struct OracleCase {
    const char* name;
    Strata strata;
    long double level = 0.95L;
};

// Matched pairs: a stratum of a case and its control, (1, 0, 0, 1) when
// only the case was exposed, (0, 1, 1, 0) when only the control was, and
// the concordant pairs, which only shift T.
Strata MatchedPairs(int caseOnly, int controlOnly, int both, int neither) {
    Strata s;
    s.insert(s.end(), caseOnly, {1, 0, 0, 1});
    s.insert(s.end(), controlOnly, {0, 1, 1, 0});
    s.insert(s.end(), both, {1, 0, 1, 0});
    s.insert(s.end(), neither, {0, 1, 0, 1});
    return s;
}

TEST(CommonOddsRatio, MatchesExactAndHighPrecisionReferences) {
    const OracleCase cases[] = {
        {"five small strata",
         {{0, 6, 0, 5}, {3, 3, 0, 6}, {6, 0, 2, 4}, {5, 1, 6, 0}, {2, 0, 5, 0}}},
        {"empty stratum and zero margins",
         {{3, 1, 1, 3}, {0, 0, 0, 0}, {0, 4, 0, 6}, {5, 0, 2, 0}, {2, 3, 4, 1}}},
        {"strata of one", {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {2, 1, 0, 3}, {1, 2, 2, 1}}},
        {"smallest T", {{0, 3, 2, 4}, {0, 5, 1, 1}, {0, 2, 3, 1}}},
        {"largest T", {{3, 0, 4, 2}, {1, 1, 0, 5}, {3, 2, 0, 1}}},
        {"matched pairs", MatchedPairs(7, 3, 5, 4)},
        {"one informative stratum among fixed ones", {{0, 0, 3, 3}, {4, 2, 1, 5}, {7, 0, 0, 0}}},
        {"moderate strata at 99 %",
         {{12, 30, 8, 41}, {25, 14, 19, 22}, {3, 40, 1, 38}, {33, 9, 21, 17}},
         0.99L},
        {"Doll and Hill", {{647, 622, 2, 27}, {41, 28, 19, 32}}},
        {"strong association, narrow level",
         {{20, 2, 3, 25}, {15, 1, 4, 18}, {30, 5, 2, 28}},
         0.5L},
    };
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMatchesReferences(c.strata, c.level, true);
    }
}

// Twenty strata of 2,000 subjects (the p-values at 256 bits, no exact
// integers), and a far tail at psi = 1 of strata that lean one way.
TEST(CommonOddsRatio, LargeSetsMatchHighPrecision) {
    std::mt19937_64 random(20261221);
    Strata large;
    for (int k = 0; k < 20; ++k) {
        const int row1 = 600 + static_cast<int>(random() % 800), row2 = 2000 - row1;
        const double rate1 = 0.1 + 0.5 * static_cast<double>(random() % 1000) / 1000;
        const double rate2 = rate1 * (0.9 + 0.3 * static_cast<double>(random() % 1000) / 1000);
        const int a = static_cast<int>(row1 * rate1), c = static_cast<int>(row2 * rate2);
        large.push_back({a, row1 - a, c, row2 - c});
    }
    ExpectMatchesReferences(large, 0.95L, false);
    const Strata leaning{{40, 10, 12, 38}, {35, 15, 10, 40}, {45, 5, 20, 30}};
    const CommonOddsRatio r = ComputeCommonOddsRatio(leaning, 0.95L);
    const ExactStrataTest e = ExactStrataTestAtOne(leaning);
    EXPECT_LT(r.exact_greater.value, 1e-20L);
    EXPECT_LE(RelativeError(r.exact_greater.value, e.greater), Tolerance);
    EXPECT_LE(RelativeError(r.exact_two_sided.value, e.twoSided), Tolerance);
}

// Anchors far in the tail at psi = 1 (p-values near 1e-300 and, with the
// mirror beyond the end of the range, on one side only), where one
// convolution at the estimate gives the probabilities at psi = 1 and
// another at the mirror the far side of the two-sided test.
TEST(CommonOddsRatio, FarTailsMatchExactReferences) {
    const OracleCase cases[] = {
        {"both sides far", {{300, 40, 35, 310}, {280, 50, 45, 300}, {310, 30, 40, 290}}},
        {"lower tail far", {{20, 300, 280, 30}, {35, 290, 300, 40}}},
        {"mirror beyond the range", {{400, 5, 380, 30}, {390, 8, 370, 25}}},
    };
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMatchesReferences(c.strata, c.level, true);
    }
}

// Forty strata whose T lies one below its largest value: P(T >= t) near
// 1e-4065, far below the double range, against the exact rationals.
TEST(CommonOddsRatio, PValueFarBelowTheDoubleRange) {
    Strata strata(39, Stratum{20, 0, 0, 999980});
    strata.push_back({19, 1, 1, 999979});
    const CommonOddsRatio r = ComputeCommonOddsRatio(strata, 0.95L);
    const ExactStrataTest e = ExactStrataTestAtOne(strata);
    EXPECT_LT(r.exact_greater.value, 1e-4000L);
    EXPECT_GT(r.exact_greater.value, 1e-4100L);
    EXPECT_LE(RelativeError(r.exact_greater.value, e.greater), Tolerance);
    EXPECT_LE(RelativeError(r.exact_two_sided.value, e.twoSided), Tolerance);
    EXPECT_EQ(r.exact_less.value, 1);
}

// Limits out of reach of the convolution at the estimate: their tails come
// from its weights and the whole from the strata's own sums, with no new
// convolution, and land on the root all the same.
TEST(CommonOddsRatio, RootOutOfReachNeedsNoOtherConvolution) {
    const Strata strata{{12, 30, 8, 41}, {25, 14, 19, 22}, {3, 40, 1, 38}, {33, 9, 21, 17}};
    std::vector<StratumOfSum> sums;
    for (const Stratum& s : strata)
        sums.push_back({TableMargins(s[0], s[1], s[2], s[3]), s[0]});
    StrataCumulants means(sums, {});
    const long double estimate = MaximumLikelihoodRoot(means, 0);
    StrataConvolution X(sums, 1'000'000'000, {});
    X.Reach(0.01L, 0.025L);
    X.MomentsAt(estimate, SumsUse::Moments);
    const long double lower = TailRoot(X, {0, 1, 1}, 0.025L, true, estimate - 0.3L);
    const long double upper = TailRoot(X, {1, 1, 0}, 0.025L, false, estimate + 0.3L);
    EXPECT_EQ(X.Paths().walked, 1);
    EXPECT_TRUE(RootWithin("lower", MeasureValue::Of(std::exp(lower)), strata, -1, 0.025L));
    EXPECT_TRUE(RootWithin("upper", MeasureValue::Of(std::exp(upper)), strata, 1, 0.025L));
}

// The tails at tilts far from the one convolution, on both sides of it:
// the one beyond the anchor from its weights, the other as the whole (from
// the strata's own sums) less it, each within the values' precision of
// the 256-bit reference, their slopes close enough to steer.
TEST(CommonOddsRatio, TailsFarFromTheConvolutionMatchHighPrecision) {
    const Strata sets[] = {{{12, 30, 8, 41}, {25, 14, 19, 22}, {3, 40, 1, 38}, {33, 9, 21, 17}},
                           {{140, 360, 120, 380}, {60, 40, 210, 190}, {5, 295, 2, 298}}};
    for (const Strata& strata : sets) {
        std::vector<StratumOfSum> sums;
        for (const Stratum& s : strata)
            sums.push_back({TableMargins(s[0], s[1], s[2], s[3]), s[0]});
        StrataCumulants means(sums, {});
        const long double estimate = MaximumLikelihoodRoot(means, 0);
        StrataConvolution X(sums, 1'000'000'000, {});
        X.Reach(0, 0, 0.025L);
        X.MomentsAt(estimate, SumsUse::Moments);
        for (const long double dt : {-1.5L, -0.7L, -0.05L, 0.05L, 0.7L, 1.5L}) {
            SCOPED_TRACE(static_cast<double>(dt));
            const long double t = estimate + dt;
            const StrataSumsAt e = StrataSumsOracle(strata, Real(t));
            const Derivatives less = X.TailAt(t, {1, 1, 0}), greater = X.TailAt(t, {0, 1, 1});
            EXPECT_LE(Relative(less.value, e.less), Tolerance);
            EXPECT_LE(Relative(greater.value, e.greater), Tolerance);
            // The slope of the smaller tail (that of the larger is its
            // negative).
            EXPECT_LE(dt < 0 ? Relative(greater.slope, e.greaterSlope)
                             : Relative(less.slope, e.lessSlope),
                      1e-9);
        }
        EXPECT_EQ(X.Paths().walked, 1);
    }
}

// Two strata that lean opposite ways, each cell a at an end of its range:
// at the common tilt each stratum's own cell has a probability near
// 2^-16190, out of the extended range, so the limits' tails come from a
// convolution over their own reach, not from the strata's sums.
TEST(CommonOddsRatio, StrataCellsFarOutAtTheCommonTilt) {
    ExpectMatchesReferences({{8100, 0, 0, 8100}, {0, 8100, 8100, 0}}, 0.95L, false);
}

// 10,000 discordant pairs: T is binomial, (10,000, psi / (1 + psi)), so the
// tails at psi = 1 are sums of C(10000, u) / 2^10000, the estimate is t /
// (10,000 - t), and the limits are those of Clopper and Pearson.
TEST(CommonOddsRatio, TenThousandPairsAreBinomial) {
    constexpr int K = 10000, t = 5200;
    const CommonOddsRatio r = ComputeCommonOddsRatio(MatchedPairs(t, K - t, 0, 0), 0.95L);
    ASSERT_EQ(r.error, "");
    mpz_class greater = 0, at;
    for (int u = t; u <= K; ++u) {
        mpz_class c;
        mpz_bin_uiui(c.get_mpz_t(), K, static_cast<unsigned long>(u));
        greater += c;
        if (u == t)
            at = c;
    }
    const mpz_class whole = mpz_class(1) << K;
    EXPECT_LE(RelativeError(r.exact_greater.value, mpq_class(greater, whole)), Tolerance);
    EXPECT_LE(RelativeError(r.exact_less.value, mpq_class(whole - greater + at, whole)), Tolerance);
    EXPECT_LE(RelativeError(r.exact_two_sided.value, mpq_class(2 * greater, whole)), Tolerance);
    EXPECT_NEAR(static_cast<double>(r.or_cmle.value), 5200.0 / 4800, 1e-15);
    // The binomial tails at p = psi / (1 + psi) at 256 bits, their slopes in
    // ln psi the covariances of T with them.
    const auto newtonStep = [&](const MeasureValue& psi, bool upperTail) {
        const Real p = Real(psi.value) / (Real(1.0L) + Real(psi.value));
        const Real logP = Log(p), logQ = Log(Real(1.0L) - p);
        std::vector<Real> pmf(K + 1);
        Real logChoose(0.0L), mean;
        for (int u = 0; u <= K; ++u) {
            if (u > 0)
                logChoose =
                    logChoose + Log(Real(std::int64_t{K - u + 1})) - Log(Real(std::int64_t{u}));
            pmf[u] =
                Exp(logChoose + Real(std::int64_t{u}) * logP + Real(std::int64_t{K - u}) * logQ);
            mean = mean + Real(std::int64_t{u}) * pmf[u];
        }
        Real tail, slope;
        for (int u = 0; u <= K; ++u)
            if (upperTail ? u >= t : u <= t) {
                tail = tail + pmf[u];
                slope = slope + (Real(std::int64_t{u}) - mean) * pmf[u];
            }
        return std::fabs(((tail - Real(0.025L)) / slope).Nearest());
    };
    EXPECT_LE(newtonStep(r.or_exact_lower, true), Tolerance);
    EXPECT_LE(newtonStep(r.or_exact_upper, false), Tolerance);
}

// The size bound is told from the strata's windows before any convolution
// is formed: it keeps within a quarter of the products the convolution then
// takes, for wide strata, narrow ones (pairs), a far tilt and a tail far
// below the double range; the products told from the strata's normal
// approximations, with no window walked, within a factor of two of that.
TEST(CommonOddsRatio, SizeBoundEstimatesTheProducts) {
    Strata farBelow(39, Stratum{20, 0, 0, 999980});
    farBelow.push_back({19, 1, 1, 999979});
    const std::vector<Strata> sets{
        Strata(10, Stratum{300, 200, 250, 250}),
        {{40, 960, 30, 970}, {500, 500, 480, 520}, {5, 95, 2, 98}, {2000, 3000, 2500, 2500}},
        MatchedPairs(600, 400, 50, 50),
        {{400, 5, 380, 30}, {390, 8, 370, 25}},
        farBelow};
    // The reach both ways, to psi = 1 on one side, and the tilt alone.
    const std::pair<long double, long double> reaches[] = {{0.1L, 0.1L}, {0.1L, 0}, {0, 0}};
    for (const Strata& strata : sets)
        for (const auto& [below, above] : reaches) {
            std::vector<StratumOfSum> sums;
            for (const Stratum& s : strata)
                sums.push_back({TableMargins(s[0], s[1], s[2], s[3]), s[0]});
            StrataCumulants means(sums, {});
            const long double estimate = MaximumLikelihoodRoot(means, 0);
            StrataConvolution X(sums, 1'000'000'000, {});
            X.Reach(below, above, 0.025L);
            const long double told = static_cast<long double>(X.ProductsAt(estimate));
            const long double approximate =
                static_cast<long double>(X.ApproximateProductsAt(estimate));
            EXPECT_GT(approximate, told / 2);
            EXPECT_LT(approximate, told * 2);
            X.MomentsAt(estimate, SumsUse::Moments);
            const long double taken = static_cast<long double>(X.Products());
            EXPECT_GT(told, 0.8L * taken);
            EXPECT_LT(told, 1.25L * taken);
        }
}

// One stratum gives the independent design's values of the same names.
TEST(CommonOddsRatio, OneStratumIsTheTableOfTheIndependentDesign) {
    const Stratum tables[] = {{3, 1, 1, 3},
                              {40, 15, 15, 3},
                              {0, 5, 7, 2},
                              {9, 0, 4, 6},
                              {412, 95, 233, 601},
                              {1, 2000, 3, 1500},
                              {999, 999, 999, 999},
                              {2147483647, 1, 1, 715827882},
                              {1, 1073741852, 1073741823, 1}};
    for (const Stratum& s : tables) {
        SCOPED_TRACE(::testing::PrintToString(s));
        EffectMeasures m;
        FillConditionalMeasures(s[0], s[1], s[2], s[3], 0.95L, m);
        const CommonOddsRatio r = ComputeCommonOddsRatio(Strata{s}, 0.95L);
        const auto near = [](const MeasureValue& x, const MeasureValue& y) {
            return x.kind == y.kind &&
                   (!x.IsFinite() || std::fabs(x.value - y.value) <= 1e-15L * std::fabs(y.value));
        };
        EXPECT_TRUE(near(r.exact_less, m.fisher_less));
        EXPECT_TRUE(near(r.exact_greater, m.fisher_greater));
        EXPECT_TRUE(near(r.exact_two_sided, m.fisher_two_sided));
        EXPECT_TRUE(near(r.or_cmle, m.or_cmle));
        EXPECT_TRUE(near(r.or_exact_lower, m.or_exact_lower));
        EXPECT_TRUE(near(r.or_exact_upper, m.or_exact_upper));
    }
}

// Published values: the p-values at the precision they are printed; the
// roots, printed to seven digits, were solved to about 1e-4 in ln psi only
// (the 256-bit references above agree with ours on these strata).
TEST(CommonOddsRatio, PublishedExamples) {
    const Strata penicillin{{0, 6, 0, 5}, {3, 3, 0, 6}, {6, 0, 2, 4}, {5, 1, 6, 0}, {2, 0, 5, 0}};
    const CommonOddsRatio p = ComputeCommonOddsRatio(penicillin, 0.95L);
    EXPECT_NEAR(static_cast<double>(p.exact_two_sided.value), 0.040, 0.0005);
    EXPECT_NEAR(static_cast<double>(p.exact_greater.value), 0.020, 0.0005);
    const Strata dollHill{{647, 622, 2, 27}, {41, 28, 19, 32}};
    const CommonOddsRatio d = ComputeCommonOddsRatio(dollHill, 0.95L);
    EXPECT_NEAR(static_cast<double>(d.exact_two_sided.value), 6.721e-07, 0.0005e-07);
    EXPECT_NEAR(static_cast<double>(d.or_cmle.value), 4.220647, 4.220647 * 1e-4);
    EXPECT_NEAR(static_cast<double>(d.or_exact_lower.value), 2.275731, 2.275731 * 1e-4);
    EXPECT_NEAR(static_cast<double>(d.or_exact_upper.value), 8.148166, 8.148166 * 1e-4);
}

// T with one possible value (no events at all, or only fixed strata): the
// p-values 1 and the estimates NA; a set beyond the size bound, or a
// cancelled computation: every value NA and the reason.
TEST(CommonOddsRatio, SetsWithoutExactValues) {
    const MeasureValue one = MeasureValue::Of(1), na = MeasureValue::NotAvailable();
    for (const Strata& fixed :
         {Strata{{0, 5, 0, 7}, {0, 3, 0, 2}}, Strata{{2, 0, 3, 0}, {0, 0, 0, 4}}}) {
        const CommonOddsRatio r = ComputeCommonOddsRatio(fixed, 0.95L);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.exact_less, one);
        EXPECT_EQ(r.exact_greater, one);
        EXPECT_EQ(r.exact_two_sided, one);
        EXPECT_EQ(r.or_cmle, na);
        EXPECT_EQ(r.or_exact_lower, na);
        EXPECT_EQ(r.or_exact_upper, na);
    }
    const auto expectAllNA = [&](const CommonOddsRatio& r) {
        for (const MeasureValue& v : {r.exact_less, r.exact_greater, r.exact_two_sided, r.or_cmle,
                                      r.or_exact_lower, r.or_exact_upper})
            EXPECT_EQ(v, na);
    };
    const Strata huge(40, Stratum{1000000, 1000000, 1000000, 1000000});
    const CommonOddsRatio tooLarge = ComputeCommonOddsRatio(huge, 0.95L);
    EXPECT_EQ(tooLarge.error,
              "too large for the exact conditional test (over 1e9 products a convolution)");
    expectAllNA(tooLarge);
    std::stop_source stop;
    stop.request_stop();
    // Far beyond the bound, the set is refused from the strata's normal
    // approximations before any sum (each of which heeds the stop) is
    // formed: the windows of strata near 2^31 alone would take seconds.
    constexpr std::int32_t Max = 2147483647;
    for (const Strata& farBeyond :
         {huge, Strata{{Max, 1, 1, Max / 3}, {1, Max / 2 + 29, Max / 2, 1}, {3, 1, 1, 2}},
          Strata{{Max, Max - 1, Max - 2, Max}, {Max - 5, Max, Max, Max - 7}, {1, Max, Max, 2}}}) {
        const CommonOddsRatio r = ComputeCommonOddsRatio(farBeyond, 0.95L, stop.get_token());
        EXPECT_EQ(r.error, tooLarge.error);
        expectAllNA(r);
    }
    // Within the bound at the estimate (a few hundred products), but the
    // probabilities at psi = 1 lie across the bulk of the stratum near 2^31,
    // 2^30 ratios from its weights at the estimate's tilt, and the fallback
    // convolution at psi = 1 would span its whole range: refused, not walked.
    const CommonOddsRatio acrossTheBulk =
        ComputeCommonOddsRatio(Strata{{1, Max, Max, 2}, {3, 4, 5, 6}}, 0.95L);
    EXPECT_EQ(acrossTheBulk.error, tooLarge.error);
    expectAllNA(acrossTheBulk);
    const CommonOddsRatio cancelled =
        ComputeCommonOddsRatio(Strata{{3, 1, 1, 3}, {4, 2, 2, 4}}, 0.95L, stop.get_token());
    EXPECT_EQ(cancelled.error, "cancelled");
    expectAllNA(cancelled);
}

// Random sets of up to six small strata at levels from 0.5 to 0.999
// against the references ("./dev fuzz" runs many more).
TEST(CommonOddsRatioFuzz, RandomSmallSetsMatchTheReferences) {
    const long long count = FuzzCount(12, "FOURFOLD_STRATA_FUZZ_COUNT");
    ReportFuzzCount("random sets of strata", count);
    std::mt19937_64 random(20261222);
    constexpr long double levels[] = {0.95L, 0.99L, 0.5L, 0.999L};
    for (long long k = 0; k < count; ++k) {
        Strata strata(1 + random() % 6);
        const int most = 1 + static_cast<int>(random() % 30);
        for (Stratum& s : strata)
            for (std::int32_t& x : s)
                x = static_cast<std::int32_t>(random() % static_cast<unsigned>(most + 1));
        const long double level = levels[random() % 4];
        SCOPED_TRACE(::testing::PrintToString(strata));
        const Range range = RangeOf(strata);
        if (range.lowest == range.highest)
            continue;
        ExpectMatchesReferences(strata, level, true);
    }
}

} // namespace
