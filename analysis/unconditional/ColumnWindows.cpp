/*
 * Walks the hypergeometric window of each column total once, in the constructor, and packs the
 * resulting partial sums one after another into a single array. Each column keeps where its cells
 * begin, its mode and its total, from which the lookups find a cell. Tails are read directly on
 * the near side of the mode and taken from the total beyond it. The lookups index the columns
 * unchecked, so Complete() must hold first and s must lie in 0 to n1 + n2.
 */
#include "analysis/unconditional/ColumnWindows.h"

#include "analysis/conditional/TieMargin.h"
#include "analysis/unconditional/ConditionalWindow.h"
#include "analysis/unconditional/FirstWhere.h"

#include <algorithm>
#include <cmath>

ColumnWindows::ColumnWindows(std::int64_t n1, std::int64_t n2, long double restShare,
                             std::stop_token stop)
    : n1_(n1), n2_(n2) {
    const std::int64_t n = n1 + n2;
    // Room for about sqrt(2 ln(1 / restShare)) + 1 standard deviations each
    // side, so that the cells are seldom moved as they grow.
    const long double reach = std::sqrt(-2 * std::log(restShare)) + 1;
    // The factor of the hypergeometric variance that does not depend on s; times s (n - s) it is
    // the variance of i. The max keeps n = 1 from dividing by zero.
    const long double spread = static_cast<long double>(n1) * static_cast<long double>(n2) /
                               (static_cast<long double>(n) * n * std::max<std::int64_t>(n - 1, 1));
    std::size_t expected = 0;
    for (std::int64_t s = 0; s <= n; ++s) {
        const std::int64_t support = std::min(n1, s) - std::max<std::int64_t>(0, s - n2) + 1;
        const long double deviation =
            std::sqrt(spread * static_cast<long double>(s) * static_cast<long double>(n - s));
        expected += static_cast<std::size_t>(
            std::min(static_cast<long double>(support), 2 * reach * deviation + 3));
    }
    sums_.reserve(expected);
    columns_.reserve(static_cast<std::size_t>(n + 1));
    ConditionalWindow window;
    for (std::int64_t s = 0; s <= n; ++s) {
        if (s % 64 == 0 && stop.stop_requested()) {
            // Complete() compares the number of columns with n1 + n2 + 1, so dropping them all
            // marks the object as stopped.
            columns_.clear();
            return;
        }
        WalkConditionalWindow(n1, n2, s, restShare, -1, window);
        const std::size_t modeAt = static_cast<std::size_t>(window.mode - window.first);
        columns_.push_back(
            {window.first, window.mode, window.Last(), sums_.size(), window.Total()});
        // Weights 1, 4, 2, 1 with the mode at the second cell are stored as 1, 5, 3, 1.
        for (std::size_t k = 0; k < window.weight.size(); ++k)
            sums_.push_back(k <= modeAt ? window.fromFirst[k] : window.toLast[k]);
    }
}

ColumnWindows::Tail ColumnWindows::UpTo(std::int64_t s, std::int64_t i) const {
    const ColumnSpan& c = Column(s);
    if (i < c.first)
        return {0, 0};
    if (i >= c.last)
        return {c.total, c.total};
    if (i <= c.mode)
        return {Sum(c, i), Sum(c, i)};
    // Cell i + 1 exists, as i = last has returned above. For weights 1, 4, 2, 1 the third cell
    // gives 8 - 1 = 7 with spread 9.
    const long double above = Sum(c, i + 1);
    return {c.total - above, c.total + above};
}

ColumnWindows::Tail ColumnWindows::From(std::int64_t s, std::int64_t i) const {
    const ColumnSpan& c = Column(s);
    if (i > c.last)
        return {0, 0};
    if (i <= c.first)
        return {c.total, c.total};
    if (i > c.mode)
        return {Sum(c, i), Sum(c, i)};
    const long double below = Sum(c, i - 1);
    return {c.total - below, c.total + below};
}

long double ColumnWindows::Weight(std::int64_t s, std::int64_t i) const {
    const ColumnSpan& c = Column(s);
    if (i <= c.mode)
        return Sum(c, i) - (i > c.first ? Sum(c, i - 1) : 0);
    return Sum(c, i) - (i < c.last ? Sum(c, i + 1) : 0);
}

long double ColumnWindows::FisherTwoSided(std::int64_t s, std::int64_t i) const {
    const ColumnSpan& c = Column(s);
    const long double limit = Weight(s, i) * FisherTieMargin;
    // The weights rise up to the mode and fall after it.
    const std::int64_t below =
        FirstWhere(c.first, c.mode + 1, [&](std::int64_t k) { return Weight(s, k) > limit; });
    const std::int64_t above =
        FirstWhere(c.mode + 1, c.last + 1, [&](std::int64_t k) { return Weight(s, k) <= limit; });
    // A side where no weight qualifies adds 0. Neither tail crosses the mode, so both are read
    // without subtraction.
    return (UpTo(s, below - 1).sum + From(s, above).sum) / c.total;
}
