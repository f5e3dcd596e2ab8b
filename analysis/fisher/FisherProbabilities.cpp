#include "analysis/fisher/FisherProbabilities.h"

#include "analysis/conditional/QuadratureSums.h"
#include "analysis/conditional/TableCells.h"
#include "analysis/conditional/WindowWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

FisherMargins::FisherMargins(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
    : row1(std::int64_t{a} + b), column1(std::int64_t{a} + c), n(row1 + c + d),
      lo(a > d ? std::int64_t{a} - d : 0), hi(b < c ? row1 : column1) {}

long double FisherMargins::Variance() const {
    if (n < 2)
        return 0;
    const long double rows = static_cast<long double>(row1) * (n - row1);
    const long double columns = static_cast<long double>(column1) * (n - column1);
    const long double total = n;
    return rows * columns / (total * total * (total - 1));
}

std::int64_t FisherMargins::ProductPasses() const {
    // The sum of row1 + column1 - i over i = lo..hi.
    const std::int64_t count = hi - lo + 1;
    return count * (row1 + column1) - count * (lo + hi) / 2;
}

namespace {

// P(i) = C(a + b, i) / prod (b_i + d_i + u)/(d_i + u) over u = 1..c_i
//                    / prod (b_i + c_i + d_i + u)/(c_i + u) over u = 1..i
// for the Chains consecutive i from first on, as the running products
//   r = ((i/u) + 1) * r                   for u = 1..b_i,
//   r = r / ((b_i/(d_i + u)) + 1)         for u = 1..c_i,
//   r = r / (((b_i + d_i)/(c_i + u)) + 1) for u = 1..i,
// each rounded to extended precision. Each division of r waits for the one
// before, so the chains take their passes in turn: while one waits, the
// others divide. Where a chain has fewer passes than the longest, it takes
// the missing ones with the numerator 0, whose factor 1 leaves r exactly as
// it is. Since b_i + d_i is b + d for every i and c_i + u runs up to a + c,
// the last product of every chain divides by the same ((b + d)/k) + 1 for
// each k = c_i + u: formed once for the table, in divisors[k]. The chains' r
// stay on the x87 register stack, which holds eight: kept out of line, so
// that GCC spills none of them to memory.
template <std::size_t Chains>
[[gnu::noinline]] void ProductChains(const FisherMargins& m, std::int64_t first,
                                     const long double* divisors, long double* P) {
    // Chain j has b_first - j, c_first - j and d_first + j.
    const std::int64_t b = m.row1 - first, c = m.column1 - first;
    const std::int64_t d = m.n - m.row1 - m.column1 + first;
    std::array<long double, Chains> r;
    r.fill(1);
    for (std::int64_t u = 1; u <= b; ++u)
        for (std::size_t j = 0; j < Chains; ++j) {
            const long double I = u <= b - std::int64_t(j) ? first + std::int64_t(j) : 0;
            r[j] = ((I / u) + 1) * r[j];
        }
    for (std::int64_t u = 1; u <= c; ++u)
        for (std::size_t j = 0; j < Chains; ++j) {
            const long double B = u <= c - std::int64_t(j) ? b - std::int64_t(j) : 0;
            const long double DPlusU = d + std::int64_t(j) + u;
            r[j] = r[j] / ((B / DPlusU) + 1);
        }
    // c_i + u = k; chain j starts at k = c - j + 1, and before that divides
    // by 1, as 0/k + 1 is.
    for (std::int64_t k = c - std::int64_t(Chains) + 2; k <= c; ++k)
        for (std::size_t j = 0; j < Chains; ++j)
            r[j] = r[j] / (k > c - std::int64_t(j) ? divisors[k] : 1);
    for (std::int64_t k = c + 1; k <= m.column1; ++k)
        for (std::size_t j = 0; j < Chains; ++j)
            r[j] = r[j] / divisors[k];
    std::copy(r.begin(), r.end(), P);
}

// Chains formed at once by ProductChains: three, and four where a range
// would leave one or two over.
constexpr std::size_t ProductChainWidth = 3;
constexpr std::size_t WiderProductChains = ProductChainWidth + 1;

// P(i) for i = first..last into P, element k for i = lo + k.
void FormProducts(const FisherMargins& m, std::int64_t first, std::int64_t last,
                  const std::vector<long double>& divisors, std::vector<long double>& P) {
    constexpr auto width = static_cast<std::int64_t>(ProductChainWidth);
    constexpr auto wider = static_cast<std::int64_t>(WiderProductChains);
    std::int64_t i = first;
    const std::int64_t count = last - first + 1;
    std::int64_t widerBlocks = count % width;
    if (widerBlocks * wider > count)
        widerBlocks = 0;
    for (; widerBlocks > 0; --widerBlocks, i += wider)
        ProductChains<WiderProductChains>(m, i, divisors.data(), &P[i - m.lo]);
    for (; i + width - 1 <= last; i += width)
        ProductChains<ProductChainWidth>(m, i, divisors.data(), &P[i - m.lo]);
    if (i > last)
        return;
    // The last few together with neighbours, whose products come out to the
    // same bits wherever they are formed: as fast as one chain alone, which
    // no other chain would hide.
    if (m.hi - m.lo + 1 >= width) {
        const std::int64_t start = std::max(m.lo, last - width + 1);
        ProductChains<ProductChainWidth>(m, start, divisors.data(), &P[start - m.lo]);
    } else {
        for (; i <= last; ++i)
            ProductChains<1>(m, i, divisors.data(), &P[i - m.lo]);
    }
}

// Relative margin for the two-sided test P(i) <= P(a): tables whose
// probability equals P(a) in exact arithmetic may come out a few units in the
// last place apart, since they are formed by different operation sequences.
constexpr long double TieMargin = 1 + 1e-10L;

// Ratios of the weights from P(a) come within about 1e-16 of the running
// products over a few thousand steps: one this far above the two-sided
// test's limit is above it as the products would form it too.
constexpr long double CertainlyAboveTheLimit = TieMargin * (1 + 1e-12L);

// From a toward the mode, away from the one-sided tail: the P(i) by the
// ratios of the weights while they lie certainly above the two-sided test's
// limit, into P. Returns the last such i, or a when there is none.
template <int Step>
std::int64_t RunAboveTheLimit(const FisherMargins& m, std::int64_t a, std::vector<long double>& P) {
    const long double above = P[a - m.lo] * CertainlyAboveTheLimit;
    const std::int64_t end = Step > 0 ? m.hi : m.lo;
    TableCells x(m, a);
    long double w = P[a - m.lo];
    std::int64_t i = a;
    for (; i != end; i += Step) {
        w = w * x.Ratio<Step>();
        if (!(w > above))
            break;
        P[i + Step - m.lo] = w;
        x.Move<Step>();
    }
    return i;
}

} // namespace

std::optional<std::vector<long double>> ProbabilitiesByProducts(const FisherMargins& m,
                                                                std::int64_t a, bool upward) {
    std::vector<long double> P(m.hi - m.lo + 1);
    std::vector<long double> divisors(m.column1 + 1);
    const long double bPlusD = m.n - m.column1;
    // The last product of P(i) starts at k = c_i + 1, from a + c - hi + 1 on.
    for (std::int64_t k = m.column1 - m.hi + 1; k <= m.column1; ++k)
        divisors[k] = (bPlusD / k) + 1;
    // The one-sided tail first, for P(a).
    if (upward) {
        FormProducts(m, a, m.hi, divisors, P);
        const std::int64_t runEnd = RunAboveTheLimit<-1>(m, a, P);
        if (runEnd > m.lo)
            FormProducts(m, m.lo, runEnd - 1, divisors, P);
    } else {
        FormProducts(m, m.lo, a, divisors, P);
        const std::int64_t runEnd = RunAboveTheLimit<1>(m, a, P);
        if (runEnd < m.hi)
            FormProducts(m, runEnd + 1, m.hi, divisors, P);
    }
    // Once the binomial coefficient overflows, r stays infinite.
    if (std::any_of(P.begin(), P.end(), [](long double p) { return std::isinf(p); }))
        return std::nullopt;
    return P;
}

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
FisherTailSums FisherSums(const std::vector<WeightTerm>& terms, std::int64_t a, bool upward) {
    const auto atA =
        std::find_if(terms.begin(), terms.end(), [a](const WeightTerm& t) { return t.i == a; });
    const long double limit = atA == terms.end() ? 0 : atA->w * TieMargin;
    FisherTailSums s{0, 0, 0, {0, atA == terms.end() ? 0 : atA->w, 0}};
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
                                 WeightsSplitAtA* split) {
    const FisherMargins m(a, b, c, d);
    const bool upward = OneSidedIsUpperTail(a, b, c, d);
    std::vector<WeightTerm> terms;

    // Every pass count is at least hi - lo, so a short range guards the sum.
    if (m.hi - m.lo < FisherProductPassLimit && m.ProductPasses() <= FisherProductPassLimit)
        if (const auto P = ProbabilitiesByProducts(m, a, upward)) {
            for (std::int64_t i = m.lo; i <= m.hi; ++i)
                terms.push_back({i, (*P)[i - m.lo]});
            // Rounding can put a sum a unit in the last place above 1.
            const FisherTailSums s = FisherSums(terms, a, upward);
            if (split)
                *split = s.split;
            return {std::min(s.twoSided, 1.0L), std::min(s.oneSided, 1.0L)};
        }

    FisherTailSums s{};
    if (const auto wide = WideFisherSums(m, a, upward, TieMargin)) {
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
