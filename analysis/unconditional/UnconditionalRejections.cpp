#include "analysis/fisher/TieMargin.h"
#include "analysis/unconditional/BarnardStatistic.h"
#include "analysis/unconditional/BernsteinSupremum.h"
#include "analysis/unconditional/ConditionalWindow.h"
#include "analysis/unconditional/UnconditionalMeasures.h"

#include <algorithm>
#include <functional>

namespace {

// The first k in [lo, hi) where found(k) holds, found false and then true.
std::int64_t FirstWhere(std::int64_t lo, std::int64_t hi,
                        const std::function<bool(std::int64_t)>& found) {
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (found(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Every table's conditional weights given its i + j, over the whole range.
struct AllWindows {
    std::int64_t n1, n2;
    std::vector<ConditionalWindow> windows; // at s
};

// The shares of the two-tailed region whose tables at i + j = s are those
// for which outside(s, i) holds: true below some cut before the dividing
// cell (the mode, or D = 0) and above some cut after it.
template <class Dividing, class Outside>
ConditionalShares TwoTailedShares(const AllWindows& all, Dividing dividing, Outside outside) {
    const std::int64_t n = all.n1 + all.n2;
    const long double error = ShareErrorBound(n);
    ConditionalShares h;
    h.upper.resize(static_cast<std::size_t>(n + 1));
    h.lower.resize(static_cast<std::size_t>(n + 1));
    for (std::int64_t s = 0; s <= n; ++s) {
        const ConditionalWindow& w = all.windows[static_cast<std::size_t>(s)];
        const std::int64_t end = w.Last() + 1, middle = dividing(s, w);
        const auto within = [&](std::int64_t i) { return outside(s, i); };
        const std::int64_t below =
            FirstWhere(w.first, middle + 1, [&](std::int64_t i) { return !within(i); });
        const std::int64_t above = FirstWhere(middle + 1, end, within);
        const long double share = (w.UpTo(below - 1) + w.From(above)) / w.Total();
        h.upper[static_cast<std::size_t>(s)] = std::min(1.0L, share * (1 + error));
        h.lower[static_cast<std::size_t>(s)] = share * (1 - error);
    }
    return h;
}

// The last of the regions, nested and ordered from the smallest, whose
// supremum is at most alpha, by bisection: -1 for none, nothing when stopped.
std::optional<std::int64_t> LastAtMost(std::int64_t count, long double alpha,
                                       const std::function<ConditionalShares(std::int64_t)>& region,
                                       std::stop_token stop) {
    std::int64_t lo = -1, hi = count; // region lo is at most alpha, region hi is above
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        const auto bounds = BernsteinSupremum(region(mid), stop, alpha);
        if (!bounds)
            return std::nullopt;
        (bounds->upper <= alpha ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

std::vector<bool> UnconditionalRejections(UnconditionalTest test, std::int32_t n1, std::int32_t n2,
                                          long double alpha, std::stop_token stop) {
    if (n1 < 0 || n2 < 0)
        return {};
    const std::int64_t columns = std::int64_t{n2} + 1;
    std::vector<bool> rejected(static_cast<std::size_t>((std::int64_t{n1} + 1) * columns), false);
    const std::int64_t n = std::int64_t{n1} + n2;
    if (n1 == 0 || n2 == 0 || n > LargestUnconditionalTable)
        return rejected;
    AllWindows all{n1, n2, std::vector<ConditionalWindow>(static_cast<std::size_t>(n + 1))};
    for (std::int64_t s = 0; s <= n; ++s) {
        if (stop.stop_requested())
            return {};
        WalkConditionalWindow(n1, n2, s, 0, -1, all.windows[static_cast<std::size_t>(s)]);
    }
    const auto index = [columns](std::int64_t i, std::int64_t j) {
        return static_cast<std::size_t>(i * columns + j);
    };

    if (test == UnconditionalTest::Boschloo) {
        // Fisher's two-sided probability of every table, the smaller the
        // more extreme; a region holds the tables at most a value times the
        // tie margin.
        std::vector<long double> statistic(rejected.size());
        for (std::int64_t s = 0; s <= n; ++s) {
            const ConditionalWindow& w = all.windows[static_cast<std::size_t>(s)];
            for (std::int64_t i = w.first; i <= w.Last(); ++i)
                statistic[index(i, s - i)] =
                    w.AtMost(w.weight[static_cast<std::size_t>(i - w.first)] * FisherTieMargin) /
                    w.Total();
        }
        std::vector<long double> values = statistic;
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        const auto region = [&](std::int64_t k) {
            const long double limit = values[static_cast<std::size_t>(k)] * FisherTieMargin;
            return TwoTailedShares(
                all, [](std::int64_t, const ConditionalWindow& w) { return w.mode; },
                [&](std::int64_t s, std::int64_t i) {
                    return statistic[index(i, s - i)] <= limit;
                });
        };
        const auto last = LastAtMost(static_cast<std::int64_t>(values.size()), alpha, region, stop);
        if (!last)
            return {};
        if (*last >= 0)
            for (std::size_t t = 0; t < rejected.size(); ++t)
                rejected[t] = statistic[t] <= values[static_cast<std::size_t>(*last)];
        return rejected;
    }

    // Barnard's pooled |Z|, the larger the more extreme.
    std::vector<ExactZ> values;
    values.reserve(rejected.size());
    for (std::int64_t i = 0; i <= n1; ++i)
        for (std::int64_t j = 0; j <= n2; ++j)
            values.push_back(PooledZ(n1, n2, i, j));
    const auto larger = [](const ExactZ& x, const ExactZ& y) { return CompareMagnitude(x, y) > 0; };
    std::sort(values.begin(), values.end(), larger);
    values.erase(
        std::unique(values.begin(), values.end(),
                    [](const ExactZ& x, const ExactZ& y) { return CompareMagnitude(x, y) == 0; }),
        values.end());
    const auto region = [&](std::int64_t k) {
        const ExactZ& limit = values[static_cast<std::size_t>(k)];
        return TwoTailedShares(
            all,
            [n1, n](std::int64_t s, const ConditionalWindow& w) {
                return std::clamp(s * n1 / n, w.first - 1, w.Last());
            },
            [&](std::int64_t s, std::int64_t i) {
                return CompareMagnitude(PooledZ(n1, n2, i, s - i), limit) >= 0;
            });
    };
    const auto last = LastAtMost(static_cast<std::int64_t>(values.size()), alpha, region, stop);
    if (!last)
        return {};
    if (*last >= 0)
        for (std::int64_t i = 0; i <= n1; ++i)
            for (std::int64_t j = 0; j <= n2; ++j)
                rejected[index(i, j)] =
                    CompareMagnitude(PooledZ(n1, n2, i, j),
                                     values[static_cast<std::size_t>(*last)]) >= 0;
    return rejected;
}
