#include "analysis/fisher/FisherProbabilities.h"

#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/TieMargin.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/fisher/RunningProducts.h"
#include "analysis/numeric/ExtendedPrecision.h"
#include "analysis/numeric/ShownProbability.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Up to this many passes the probabilities are formed by running products,
// the long-standing method, so that the results for small tables stay the
// same to the last bit. Beyond it, or where the products overflow, they are
// formed by ratios from the mode, whose work grows only with the spread of
// the distribution and whose rounding error does not grow with the counts.
// The rounding error of the products grows with the length of their loops:
// within this limit it stays below about 4e-18, while loops of tens of
// thousands of passes reach 2e-16 and change the 15th digit of about one such
// table in seventy.
constexpr std::int64_t FisherProductPassLimit = 4000;

// The sums of the P(i) (or weights) that Fisher's test counts for cell a, in
// the order of the terms: two-sided those not above P(a), one-sided those from
// a on in the direction of the association; and all of them, split at a.
FisherTestSums FisherSums(const std::vector<WeightTerm>& terms, std::int64_t a, bool upward) {
    const auto atA =
        std::find_if(terms.begin(), terms.end(), [a](const WeightTerm& t) { return t.i == a; });
    const long double limit = atA == terms.end() ? 0 : atA->w * FisherTieMargin;
    FisherTestSums s{0, 0, 0, {0, atA == terms.end() ? 0 : atA->w, 0}};
    for (const WeightTerm& t : terms) {
        const long double w = t.w;
        if (w <= limit)
            s.twoSided = s.twoSided + w;
        if (upward ? t.i >= a : t.i <= a)
            s.oneSided = s.oneSided + w;
        s.total = s.total + w;
        if (t.i < a)
            s.split.below = s.split.below + w;
        else if (t.i > a)
            s.split.above = s.split.above + w;
    }
    return s;
}

} // namespace

FisherResult FisherProbabilities(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 SplitWeights* split, SumsMethod method) {
    const TableMargins m(a, b, c, d);
    const bool upward = OneSidedIsUpperTail(a, b, c, d);
    std::vector<WeightTerm> terms;

    // Every pass count is at least hi - lo, so a short range guards the sum.
    if (m.hi - m.lo < FisherProductPassLimit && ProductPasses(m) <= FisherProductPassLimit)
        if (const auto P = ProbabilitiesByProducts(
                m, a, upward,
                method == SumsMethod::Fastest ? RunBesideA::ByRatios : RunBesideA::ByProducts)) {
            for (std::int64_t i = m.lo; i <= m.hi; ++i)
                terms.push_back({i, (*P)[i - m.lo]});
            const FisherTestSums s = FisherSums(terms, a, upward);
            if (split)
                *split = s.split;
            return {ShownProbability(s.twoSided), ShownProbability(s.oneSided),
                    FisherPath::Products};
        }

    FisherTestSums s{};
    const auto wide = method == SumsMethod::Fastest ? WideFisherSums(m, a, upward, FisherTieMargin)
                                                    : std::nullopt;
    if (wide) {
        s = *wide;
    } else {
        // Room for the windows about the mode, a and its mirror, about 20
        // standard deviations each: no copies as the walk hands them over.
        terms.reserve(static_cast<std::size_t>(64 * std::sqrt(m.Variance())) + 64);
        WalkWindow(m, 0, a, terms);
        s = FisherSums(terms, a, upward);
    }
    if (split)
        *split = s.split;
    return {ShownProbability(s.twoSided / s.total), ShownProbability(s.oneSided / s.total),
            wide ? FisherPath::Quadrature : FisherPath::Walk};
}

bool OneSidedIsUpperTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    // ad - bc: both products are below 2^62 and so is their exact difference.
    return (a * 1.0L) * d - (b * 1.0L) * c >= 0;
}
