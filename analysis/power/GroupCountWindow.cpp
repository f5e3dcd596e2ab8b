/*
 * Turns a group size and an event probability into normalised probabilities by walking outward
 * from the mode with weight 1. Each side is collected separately, then both are joined in
 * ascending order of count and divided by their sum, so no factorial or power is formed.
 */
#include "analysis/power/GroupCountWindow.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace {

// The rest of a side past a weight w whose ratios to its successors fall from
// r on is below w r / (1 - r).
constexpr long double RestShare = 0x1p-70L;

// Testing r < 1 first matters: before the ratios drop below 1 the geometric bound does not hold.
// Multiplying through by 1 - r avoids a division.
bool RestIsNegligible(long double w, long double r) {
    return r < 1 && w * r < RestShare * (1 - r);
}

} // namespace

GroupCountWindow BinomialCountWindow(std::int64_t n, long double p) {
    GroupCountWindow window;
    // Handled apart because the odds would be 0 or infinite, and the walks divide by them or by 1
    // - p.
    if (p <= 0 || p >= 1) {
        window.first = p <= 0 ? 0 : n;
        window.probability = {1};
        return window;
    }
    const long double odds = p / (1 - p);
    // The min guards against (n + 1) p rounding up to n + 1 when p is just below 1.
    const std::int64_t mode =
        std::min(n, static_cast<std::int64_t>(std::floor(static_cast<long double>(n + 1) * p)));

    std::vector<long double> above; // mode + 1, mode + 2, ...
    long double w = 1;
    for (std::int64_t i = mode; i < n; ++i) {
        const long double r =
            static_cast<long double>(n - i) * odds / static_cast<long double>(i + 1);
        if (RestIsNegligible(w, r))
            break;
        w = w * r;
        above.push_back(w);
    }
    std::vector<long double> below; // mode - 1, mode - 2, ...
    w = 1;
    for (std::int64_t i = mode; i > 0; --i) {
        const long double r =
            static_cast<long double>(i) / (static_cast<long double>(n - i + 1) * odds);
        if (RestIsNegligible(w, r))
            break;
        w = w * r;
        below.push_back(w);
    }

    window.first = mode - static_cast<std::int64_t>(below.size());
    window.probability.reserve(below.size() + 1 + above.size());
    window.probability.assign(below.rbegin(), below.rend());
    window.probability.push_back(1);
    window.probability.insert(window.probability.end(), above.begin(), above.end());
    // Summed from the smallest weights of each side inward.
    long double total = 0;
    // For n = 4, p = 0.5 the weights 1/6, 2/3, 1, 2/3, 1/6 sum to 8/3, so the mode gets 3/8.
    for (const long double x : below | std::views::reverse)
        total = total + x;
    for (const long double x : above | std::views::reverse)
        total = total + x;
    total = total + 1;
    for (long double& x : window.probability)
        x = x / total;
    return window;
}
