#include "analysis/FisherProbabilities.h"

#include <algorithm>
#include <cmath>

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

std::vector<long double> ProbabilitiesByRatios(const FisherMargins& m) {
    // Cells of the table whose cell a is i, as extended values. Every product
    // of two of them is below 2^64 and so exact in the 64-bit significand.
    const auto B = [&m](std::int64_t i) { return static_cast<long double>(m.row1 - i); };
    const auto C = [&m](std::int64_t i) { return static_cast<long double>(m.column1 - i); };
    const auto D = [&m](std::int64_t i) {
        return static_cast<long double>(m.n - m.row1 - m.column1 + i);
    };

    // The mode floor((row1 + 1)(column1 + 1) / (n + 2)); a neighbour would do
    // as well, since the weights next to the mode are close to 1.
    const long double product = static_cast<long double>(m.row1 + 1) * (m.column1 + 1);
    const auto mode = std::clamp(static_cast<std::int64_t>(product / (m.n + 2)), m.lo, m.hi);

    std::vector<long double> w(m.hi - m.lo + 1);
    w[mode - m.lo] = 1;
    for (std::int64_t i = mode; i < m.hi; ++i) {
        const long double I = i;
        w[i + 1 - m.lo] = w[i - m.lo] * ((B(i) * C(i)) / ((I + 1) * (D(i) + 1)));
    }
    for (std::int64_t i = mode; i > m.lo; --i) {
        const long double I = i;
        w[i - 1 - m.lo] = w[i - m.lo] * ((I * D(i)) / ((B(i) + 1) * (C(i) + 1)));
    }

    long double sum = 0;
    for (const long double x : w)
        sum = sum + x;
    for (long double& x : w)
        x = x / sum;
    return w;
}
