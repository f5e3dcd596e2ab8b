/*
 * Builds the weights of one column total by stepping down and then up from the mode, and answers
 * tail sums from two running sums over them. The walk overwrites the caller's window and reuses
 * its vectors, so one window can serve many totals in turn. The queries need a walked window, as
 * they index those vectors directly.
 */
#include "analysis/unconditional/ConditionalWindow.h"

#include "analysis/conditional/WindowWalk.h"

#include <algorithm>

long double ConditionalWindow::UpTo(std::int64_t i) const {
    if (i < first)
        return 0;
    return fromFirst[static_cast<std::size_t>(std::min(i, Last()) - first)];
}

long double ConditionalWindow::From(std::int64_t i) const {
    if (i > Last())
        return 0;
    return toLast[static_cast<std::size_t>(std::max(i, first) - first)];
}

long double ConditionalWindow::AtMost(long double limit) const {
    // Non-decreasing up to the mode, non-increasing after it.
    const auto top = weight.begin() + (mode - first) + 1;
    // With weights 1, 4, 2, 1 and limit 2, below is 1 and above is 2, so the result is 1 + (2 + 1)
    // = 4. A limit at or above the mode's weight gives the whole total, each cell counted once.
    const auto below = std::upper_bound(weight.begin(), top, limit) - weight.begin();
    const auto above =
        std::partition_point(top, weight.end(), [limit](long double w) { return w > limit; }) -
        weight.begin();
    return UpTo(first + below - 1) + From(first + above);
}

void WalkConditionalWindow(std::int64_t n1, std::int64_t n2, std::int64_t s, long double restShare,
                           std::int64_t anchor, ConditionalWindow& window) {
    const std::int64_t n = n1 + n2;
    const std::int64_t lo = std::max<std::int64_t>(0, s - n2), hi = std::min(n1, s);
    // For n1 = 3, n2 = 5, s = 3 this is 4 * 4 / 10 = 1, where the weights for i = 0 to 3 stand as
    // 10 : 30 : 15 : 1.
    const std::int64_t mode = std::clamp((n1 + 1) * (s + 1) / (n + 2), lo, hi);
    std::vector<long double>& w = window.weight;
    w.clear();
    long double sum = ModeWeight;

    // Downward: w(i - 1) / w(i) = i (n2 - s + i) / ((n1 - i + 1)(s - i + 1)),
    // falling with i, so the rest below i is at most w(i) r / (1 - r).
    long double x = ModeWeight;
    std::int64_t i = mode;
    for (; i > lo; --i) {
        const long double r = static_cast<long double>(i * (n2 - s + i)) /
                              static_cast<long double>((n1 - i + 1) * (s - i + 1));
        // The bound on the rest needs r < 1. The sum is still growing, so this test is at least as
        // strict as one against the final total. With restShare 0 it cannot hold, and the walk
        // reaches lo.
        if ((anchor < 0 || i <= anchor) && r < 1 && x * r < restShare * sum * (1 - r))
            break;
        x = x * r;
        w.push_back(x);
        sum += x;
    }
    window.first = i;
    // The walk down stored its cells from the mode outward; reversed, they ascend in i, as
    // indexing from first requires.
    std::reverse(w.begin(), w.end());
    w.push_back(ModeWeight);
    // Upward: w(i + 1) / w(i) = (n1 - i)(s - i) / ((i + 1)(n2 - s + i + 1)).
    x = ModeWeight;
    for (i = mode; i < hi; ++i) {
        const long double r = static_cast<long double>((n1 - i) * (s - i)) /
                              static_cast<long double>((i + 1) * (n2 - s + i + 1));
        if (i >= anchor && r < 1 && x * r < restShare * sum * (1 - r))
            break;
        x = x * r;
        w.push_back(x);
        sum += x;
    }
    window.mode = mode;

    const std::size_t size = w.size();
    window.fromFirst.resize(size);
    window.toLast.resize(size);
    long double up = 0, down = 0;
    for (std::size_t k = 0; k < size; ++k) {
        up += w[k];
        window.fromFirst[k] = up;
        down += w[size - 1 - k];
        window.toLast[size - 1 - k] = down;
    }
}
