#include "analysis/measures/ConditionalMeasures.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "tests/analysis/ConditionalCases.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

// The conditional measures by every fast path against those of the plain
// walk, the reference: the same kind, and values within the accuracy of the
// path. The walk, the cache of weights and the sums that follow from the
// last evaluation all keep the last bits: within 2^-58 relative (64 units in
// the last place; 9e-19 at worst today). The quadrature sums, wherever they
// served (Fisher's sums or a root's), are good to about 10^-15: within
// 2e-15 (6e-16 at worst today).
constexpr long double LastBits = 0x1p-58L;
constexpr long double QuadratureAccuracy = 2e-15L;

struct MeasuredRun {
    EffectMeasures measures;
    ConditionalPaths paths;
};

MeasuredRun Measured(const ConditionalCase& t, SumsMethod method) {
    MeasuredRun run;
    FillConditionalMeasures(t.a, t.b, t.c, t.d, t.confidence, run.measures, method, &run.paths);
    return run;
}

class ReferenceSumsTest : public testing::TestWithParam<ConditionalCase> {};

TEST_P(ReferenceSumsTest, FastPathsGiveThePlainWalksValues) {
    const ConditionalCase& t = GetParam();
    const MeasuredRun fast = Measured(t, SumsMethod::Fastest);
    const MeasuredRun walked = Measured(t, SumsMethod::WalkOnly);
    const bool quadrature =
        fast.paths.fisher == FisherPath::Quadrature || fast.paths.sums.quadrature;
    const long double bound = quadrature ? QuadratureAccuracy : LastBits;
    const auto expectClose = [&](std::string_view name, const MeasureValue& value,
                                 const MeasureValue& reference) {
        ASSERT_EQ(value.kind, reference.kind) << name;
        if (value.IsFinite()) {
            EXPECT_LE(std::fabs(value.value - reference.value), bound * std::fabs(reference.value))
                << name << ": " << static_cast<double>(value.value) << " against "
                << static_cast<double>(reference.value);
        }
    };
    expectClose("fisher_two_sided", fast.measures.fisher_two_sided,
                walked.measures.fisher_two_sided);
    expectClose("fisher_one_sided", fast.measures.fisher_one_sided,
                walked.measures.fisher_one_sided);
    for (const EffectMeasureField& f : EffectMeasureFields)
        expectClose(f.name, fast.measures.*f.member, walked.measures.*f.member);

    // The reference took no fast path.
    EXPECT_NE(walked.paths.fisher, FisherPath::Quadrature);
    EXPECT_EQ(walked.paths.sums.followed, 0);
    EXPECT_EQ(walked.paths.sums.cached, 0);
    EXPECT_EQ(walked.paths.sums.quadrature, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, ReferenceSumsTest, testing::ValuesIn(ConditionalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Which method formed the roots' sums, besides those that followed from the
// last evaluation.
enum class Sums { Cached, Quadrature, Walked };

struct PathCase {
    const char* name;
    std::int32_t a, b, c, d;
    FisherPath fisher;
    Sums sums;
};

// Each fast path is taken on the tables it is meant for, so that one that
// silently switched off would show here: Fisher's running products for
// small tables, the quadrature for wide distributions, the walk otherwise;
// the roots' sums from the cache of weights up to a standard deviation of
// 256, by quadrature beyond, by the walk where the anchor lies too far out
// for either; and most roots' last steps from the sums of the evaluation
// before.
TEST(ReferenceSumsTest, FastPathsAreTakenWhereTheyServe) {
    for (const PathCase& p : {
             PathCase{"Default", 40, 15, 15, 3, FisherPath::Products, Sums::Cached},
             PathCase{"Medium", 412, 95, 233, 601, FisherPath::Walk, Sums::Cached},
             PathCase{"WidestWalk", 15000, 15000, 15000, 15000, FisherPath::Walk, Sums::Cached},
             PathCase{"SmoothSums", 70000, 70000, 70000, 70000, FisherPath::Quadrature,
                      Sums::Cached},
             PathCase{"SmoothFarSkewedTail", 385444, 284988, 337021, 159109, FisherPath::Quadrature,
                      Sums::Quadrature},
             PathCase{"StrongAssociation", 2147483647, 50000, 50000, 2147483647, FisherPath::Walk,
                      Sums::Quadrature},
             PathCase{"WidestOfAll", 999999999, 999999998, 999999997, 999999996,
                      FisherPath::Quadrature, Sums::Quadrature},
             PathCase{"LargestCounts", 2147483647, 1, 1, 2147483647, FisherPath::Walk,
                      Sums::Walked},
         }) {
        SCOPED_TRACE(p.name);
        const MeasuredRun run = Measured({p.name, p.a, p.b, p.c, p.d}, SumsMethod::Fastest);
        EXPECT_EQ(run.paths.fisher, p.fisher);
        const SumsPaths& s = run.paths.sums;
        EXPECT_GT(s.followed, 0);
        EXPECT_EQ(s.cached > 0, p.sums == Sums::Cached) << s.cached;
        EXPECT_EQ(s.quadrature > 0, p.sums == Sums::Quadrature) << s.quadrature;
        EXPECT_EQ(s.walked > 0, p.sums == Sums::Walked) << s.walked;
    }
}

} // namespace
