#include "analysis/measures/LikelihoodRatio.h"

#include <cmath>

namespace {

// h(t) = (1 + t) ln(1 + t) - t for |t| < 1/4, by ln(1 + t) = 2 atanh(u) with
// u = t / (2 + t): h = 2u^2 (1 + (1 + u)(u/3 + u^3/5 + ...)) / (1 - u), whose
// terms do not cancel; the direct form loses the digits of t / h ~ 2 / t.
long double RelativeEntropyNearOne(long double t) {
    const long double u = t / (2 + t);
    const long double u2 = u * u;
    long double series = 0;
    long double power = u;
    for (long double k = 3;; k += 2) {
        const long double next = series + power / k;
        if (next == series)
            break;
        series = next;
        power = power * u2;
    }
    return 2 * u2 * (1 + (1 + u) * series) / (1 - u);
}

// One cell's O ln(O / E) - (O - E) >= 0, with E = rowTimesColumn / n and
// O - E = excess / n, where excess is +-(ad - bc). The cell terms sum to
// G^2 / 2 as the O - E sum to 0, and, all being non-negative, cancel nothing.
long double CellTerm(std::int64_t observed, long double rowTimesColumn, long double excess,
                     std::int64_t n) {
    const long double t = excess / rowTimesColumn; // O / E - 1
    if (std::fabs(t) < 0.25L)
        return rowTimesColumn / n * RelativeEntropyNearOne(t);
    if (observed == 0)
        return -excess / n; // E
    // O n < 2^64: exact, so the ratio is rounded once.
    return observed * std::log(observed * static_cast<long double>(n) / rowTimesColumn) -
           excess / n;
}

} // namespace

long double LikelihoodRatioStatistic(std::int32_t a, std::int32_t b, std::int32_t c,
                                     std::int32_t d) {
    const std::int64_t row1 = std::int64_t{a} + b;
    const std::int64_t row2 = std::int64_t{c} + d;
    const std::int64_t column1 = std::int64_t{a} + c;
    const std::int64_t column2 = std::int64_t{b} + d;
    const std::int64_t n = row1 + row2;
    // |ad - bc| < 2^62, exact in int64 and in the extended significand; the
    // products of two totals are below 2^64 and exact too.
    const long double delta = std::int64_t{a} * d - std::int64_t{b} * c;
    const auto product = [](std::int64_t x, std::int64_t y) {
        return static_cast<long double>(x) * y;
    };
    const long double sum = CellTerm(a, product(row1, column1), delta, n) +
                            CellTerm(b, product(row1, column2), -delta, n) +
                            CellTerm(c, product(row2, column1), -delta, n) +
                            CellTerm(d, product(row2, column2), delta, n);
    return 2 * sum;
}
