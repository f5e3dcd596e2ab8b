#pragma once

#include <cstdint>
#include <vector>

// The hypergeometric weights of cell i of the tables (i, s - i) of the
// groups n1, n2: w(i) proportional to C(n1, i) C(n2, s - i), walked from the
// mode (weight 2^16000, so that no weight of a table of N <= 20,000 leaves
// the extended range) outward by the ratios of consecutive weights, each a
// quotient of exact integers rounded once. A weight k steps from the mode
// carries at most 2k roundings, and every sum below at most one a term.
struct ConditionalWindow {
    std::int64_t first = 0; // the window's smallest i
    std::int64_t mode = 0;
    std::vector<long double> weight;    // at i - first
    std::vector<long double> fromFirst; // sum of the weights from first up to i
    std::vector<long double> toLast;    // sum of the weights from i up to the last

    std::int64_t Last() const { return first + static_cast<std::int64_t>(weight.size()) - 1; }
    long double Total() const { return fromFirst.back(); }
    // The sum of the weights up to i (0 below the window) and from i on.
    long double UpTo(std::int64_t i) const;
    long double From(std::int64_t i) const;
    // The sum of the weights at most limit: Fisher's two-sided sum of a
    // table whose weight times the tie margin is limit.
    long double AtMost(long double limit) const;
};

// The window of the tables with i + j = s, each side ending once the rest
// of its weights lies below restShare of the window's total (restShare 0:
// every table), and not before the anchor (none where it is negative).
void WalkConditionalWindow(std::int64_t n1, std::int64_t n2, std::int64_t s, long double restShare,
                           std::int64_t anchor, ConditionalWindow& window);

// The relative error bound of a share of the window's total, for groups of
// N tables: its weights, their two sums and the quotient.
inline long double ShareErrorBound(std::int64_t n) {
    return static_cast<long double>(6 * n + 16) * 0x1p-64L;
}
