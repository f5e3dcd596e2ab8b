#include "analysis/FisherProbabilities.h"

#include "analysis/NoncentralHypergeometric.h"
#include "analysis/WideDistributionSums.h"

#include <algorithm>
#include <cmath>
#include <limits>

FisherMargins::FisherMargins(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
    : row1(std::int64_t{a} + b), column1(std::int64_t{a} + c), n(row1 + c + d),
      lo(a > d ? std::int64_t{a} - d : 0), hi(b < c ? row1 : column1) {}

std::int64_t FisherMargins::ProductPasses() const {
    // The sum of row1 + column1 - i over i = lo..hi.
    const std::int64_t count = hi - lo + 1;
    return count * (row1 + column1) - count * (lo + hi) / 2;
}

namespace {

// P(i) = C(a + b, i) / prod (b_i + d_i + u)/(d_i + u) over u = 1..c_i
//                    / prod (b_i + c_i + d_i + u)/(c_i + u) over u = 1..i
// Kept out of line: inlined into its caller, GCC spills r to memory on every
// pass for want of x87 stack registers, and the loops run 2.5 times slower.
[[gnu::noinline]] long double ProductProbability(std::int64_t i, std::int64_t bi, std::int64_t ci,
                                                 std::int64_t di) {
    const long double I = i, B = bi, C = ci, D = di;
    long double r = 1;
    for (std::int64_t u = 1; u <= bi; ++u)
        r = ((I / u) + 1) * r;
    for (std::int64_t u = 1; u <= ci; ++u)
        r = r / ((B / (D + u)) + 1);
    for (std::int64_t u = 1; u <= i; ++u)
        r = r / (((B + D) / (C + u)) + 1);
    return r;
}

} // namespace

std::optional<std::vector<long double>> ProbabilitiesByProducts(const FisherMargins& m) {
    std::vector<long double> P;
    P.reserve(m.hi - m.lo + 1);
    for (std::int64_t i = m.lo; i <= m.hi; ++i) {
        const std::int64_t bi = m.row1 - i;
        const std::int64_t ci = m.column1 - i;
        const long double r = ProductProbability(i, bi, ci, m.n - i - bi - ci);
        // Once the binomial coefficient overflows, r stays infinite.
        if (std::isinf(r))
            return std::nullopt;
        P.push_back(r);
    }
    return P;
}

namespace {

// Relative margin for the two-sided test P(i) <= P(a): tables whose
// probability equals P(a) in exact arithmetic may come out a few units in the
// last place apart, since they are formed by different operation sequences.
constexpr long double TieMargin = 1 + 1e-10L;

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
// a on in the direction of the association.
FisherResult FisherSums(const std::vector<WeightTerm>& terms, std::int64_t a, bool upward) {
    const auto atA =
        std::find_if(terms.begin(), terms.end(), [a](const WeightTerm& t) { return t.i == a; });
    const long double limit = atA == terms.end() ? 0 : atA->w * TieMargin;
    FisherResult s{0, 0};
    for (const WeightTerm& t : terms) {
        const long double w = t.w;
        if (w <= limit)
            s.twoSided = s.twoSided + w;
        if (upward ? t.i >= a : t.i <= a)
            s.oneSided = s.oneSided + w;
    }
    return s;
}

} // namespace

FisherResult FisherProbabilities(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const FisherMargins m(a, b, c, d);
    const bool upward = OneSidedIsUpperTail(a, b, c, d);
    std::vector<WeightTerm> terms;

    // Every pass count is at least hi - lo, so a short range guards the sum.
    if (m.hi - m.lo < FisherProductPassLimit && m.ProductPasses() <= FisherProductPassLimit)
        if (const auto P = ProbabilitiesByProducts(m)) {
            for (std::int64_t i = m.lo; i <= m.hi; ++i)
                terms.push_back({i, (*P)[i - m.lo]});
            // Rounding can put a sum a unit in the last place above 1.
            const FisherResult s = FisherSums(terms, a, upward);
            return {std::min(s.twoSided, 1.0L), std::min(s.oneSided, 1.0L)};
        }

    FisherTailSums s{};
    if (const auto wide = WideFisherSums(m, a, upward, TieMargin)) {
        s = *wide;
    } else {
        WalkWindow(m, 0, a, terms);
        for (const WeightTerm& t : terms)
            s.total = s.total + t.w;
        const FisherResult walked = FisherSums(terms, a, upward);
        s.twoSided = walked.twoSided, s.oneSided = walked.oneSided;
    }
    const auto probability = [total = s.total](long double sum) {
        const long double p = sum / total;
        return p < std::numeric_limits<long double>::min() ? 0 : std::min(p, 1.0L);
    };
    return {probability(s.twoSided), probability(s.oneSided)};
}

bool OneSidedIsUpperTail(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    // ad - bc: both products are below 2^62 and so is their exact difference.
    return (a * 1.0L) * d - (b * 1.0L) * c >= 0;
}
