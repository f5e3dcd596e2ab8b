#include "analysis/fisher/RunningProducts.h"

#include "analysis/conditional/TableCells.h"
#include "analysis/conditional/TieMargin.h"

#include <algorithm>
#include <array>
#include <cmath>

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
[[gnu::noinline]] void ProductChains(const TableMargins& m, std::int64_t first,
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
void FormProducts(const TableMargins& m, std::int64_t first, std::int64_t last,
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

// Ratios of the weights from P(a) come within about 1e-16 of the running
// products over a few thousand steps: one this far above the two-sided
// test's limit is above it as the products would form it too.
constexpr long double CertainlyAboveTheLimit = FisherTieMargin * (1 + 1e-12L);

// From a toward the mode, away from the one-sided tail: the P(i) by the
// ratios of the weights while they lie certainly above the two-sided test's
// limit, into P. Returns the last such i, or a when there is none.
template <int Step>
std::int64_t RunAboveTheLimit(const TableMargins& m, std::int64_t a, std::vector<long double>& P) {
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

std::optional<std::vector<long double>>
ProbabilitiesByProducts(const TableMargins& m, std::int64_t a, bool upward, RunBesideA run) {
    std::vector<long double> P(m.hi - m.lo + 1);
    std::vector<long double> divisors(m.column1 + 1);
    const long double bPlusD = m.n - m.column1;
    // The last product of P(i) starts at k = c_i + 1, from a + c - hi + 1 on.
    for (std::int64_t k = m.column1 - m.hi + 1; k <= m.column1; ++k)
        divisors[k] = (bPlusD / k) + 1;
    // The one-sided tail first, for P(a).
    if (upward) {
        FormProducts(m, a, m.hi, divisors, P);
        const std::int64_t runEnd = run == RunBesideA::ByRatios ? RunAboveTheLimit<-1>(m, a, P) : a;
        if (runEnd > m.lo)
            FormProducts(m, m.lo, runEnd - 1, divisors, P);
    } else {
        FormProducts(m, m.lo, a, divisors, P);
        const std::int64_t runEnd = run == RunBesideA::ByRatios ? RunAboveTheLimit<1>(m, a, P) : a;
        if (runEnd < m.hi)
            FormProducts(m, runEnd + 1, m.hi, divisors, P);
    }
    // Once the binomial coefficient overflows, r stays infinite.
    if (std::any_of(P.begin(), P.end(), [](long double p) { return std::isinf(p); }))
        return std::nullopt;
    return P;
}

std::int64_t ProductPasses(const TableMargins& m) {
    // The sum of row1 + column1 - i over i = lo..hi.
    const std::int64_t count = m.hi - m.lo + 1;
    return count * (m.row1 + m.column1) - count * (m.lo + m.hi) / 2;
}
