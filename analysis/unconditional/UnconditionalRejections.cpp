#include "analysis/conditional/TieMargin.h"
#include "analysis/unconditional/BarnardStatistic.h"
#include "analysis/unconditional/BernsteinSupremum.h"
#include "analysis/unconditional/ColumnWindows.h"
#include "analysis/unconditional/ConditionalWindow.h"
#include "analysis/unconditional/FirstWhere.h"
#include "analysis/unconditional/UnconditionalMeasures.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

// The cells of the column total s whose statistic is looked at: [first,
// end), falling in extremity up to the dividing cell and rising after it;
// the cells beyond are in every region.
struct ColumnRange {
    std::int64_t first, dividing, end;
};

// A two-tailed set of cells of one column total: i < below or i >= above.
struct Cut {
    std::int64_t below, above;
};

// The cut of the cells of range for which within(i) holds.
template <class Within> Cut CutOf(const ColumnRange& range, Within within) {
    return {FirstWhere(range.first, range.dividing + 1, [&](std::int64_t i) { return !within(i); }),
            FirstWhere(range.dividing + 1, range.end, within)};
}

// Boschloo's statistic: Fisher's two-sided probability of each cell of the
// window, the smaller the more extreme; the region of a value holds the
// cells at most the value times the tie margin. The cells beyond the
// window, whose probabilities lie below the rest share, are in every region
// (their own p-values lie far below any level the window was formed for).
class FisherStatistic {
public:
    using Value = long double;
    explicit FisherStatistic(const ColumnWindows& windows) : windows_(windows) {}
    ColumnRange Range(std::int64_t s) const {
        return {windows_.First(s), windows_.Mode(s), windows_.Last(s) + 1};
    }
    Value At(std::int64_t s, std::int64_t i) const { return windows_.FisherTwoSided(s, i); }
    static bool MoreExtreme(Value x, Value y) { return x < y; }
    static bool AtLeastAsExtreme(Value x, Value y) { return x <= y; }
    static bool InRegion(Value x, Value limit) { return x <= limit * FisherTieMargin; }

private:
    const ColumnWindows& windows_;
};

// Barnard's pooled |Z|, the larger the more extreme, over every cell.
class PooledStatistic {
public:
    using Value = ExactZ;
    PooledStatistic(std::int64_t n1, std::int64_t n2) : n1_(n1), n2_(n2) {}
    ColumnRange Range(std::int64_t s) const {
        // |Z| falls up to D = i N - s n1 = 0 and rises after it.
        const std::int64_t first = std::max<std::int64_t>(0, s - n2_), last = std::min(n1_, s);
        return {first, std::clamp(s * n1_ / (n1_ + n2_), first - 1, last), last + 1};
    }
    Value At(std::int64_t s, std::int64_t i) const { return PooledZ(n1_, n2_, i, s - i); }
    static bool MoreExtreme(const Value& x, const Value& y) { return CompareMagnitude(x, y) > 0; }
    static bool AtLeastAsExtreme(const Value& x, const Value& y) {
        return CompareMagnitude(x, y) >= 0;
    }
    static bool InRegion(const Value& x, const Value& limit) { return AtLeastAsExtreme(x, limit); }

private:
    std::int64_t n1_, n2_;
};

// The tables that a test rejects at alpha: those at least as extreme as the
// least extreme value v of a table whose region R(v) has a supremum at most
// alpha (the regions grow as v does). v is found by bisection over the
// values strictly between the least extreme one known to be accepted and
// the most extreme one known to be refused, kept as two cuts a column
// total; each pivot is the median of a few cells drawn at random among
// them, so that the values are neither sorted nor stored. Empty when
// stopped.
template <class Statistic>
std::vector<bool> Rejections(const Statistic& statistic, const ColumnWindows& windows,
                             std::int64_t n1, std::int64_t n2, long double alpha,
                             long double restShare, std::stop_token stop) {
    using Value = typename Statistic::Value;
    const std::int64_t n = n1 + n2;
    const auto columns = static_cast<std::size_t>(n + 1);
    std::vector<ColumnRange> ranges(columns);
    std::vector<Cut> accepted(columns), refused(columns);
    for (std::int64_t s = 0; s <= n; ++s) {
        const ColumnRange& r = ranges[static_cast<std::size_t>(s)] = statistic.Range(s);
        accepted[static_cast<std::size_t>(s)] = {r.first, r.end};                // no cell in range
        refused[static_cast<std::size_t>(s)] = {r.dividing + 1, r.dividing + 1}; // all
    }
    const long double error = ShareErrorBound(n);
    ConditionalShares h;
    h.upper.resize(columns);
    h.lower.resize(columns);
    const auto cuts = [&](auto within) {
        std::vector<Cut> cut(columns);
        for (std::int64_t s = 0; s <= n; ++s)
            cut[static_cast<std::size_t>(s)] = CutOf(ranges[static_cast<std::size_t>(s)],
                                                     [&](std::int64_t i) { return within(s, i); });
        return cut;
    };
    std::mt19937_64 random(20240917);
    constexpr std::size_t Drawn = 9;
    for (;;) {
        if (stop.stop_requested())
            return {};
        // The cells between: [accepted.below, refused.below) and
        // [refused.above, accepted.above) of each column total.
        std::uint64_t count = 0;
        for (std::size_t s = 0; s < columns; ++s)
            count += static_cast<std::uint64_t>(refused[s].below - accepted[s].below +
                                                accepted[s].above - refused[s].above);
        if (count == 0)
            break;
        std::array<std::uint64_t, Drawn> drawn;
        for (std::uint64_t& k : drawn)
            k = random() % count;
        std::sort(drawn.begin(), drawn.end());
        std::vector<Value> values;
        std::uint64_t passed = 0;
        std::size_t next = 0;
        for (std::size_t s = 0; s < columns && next < Drawn; ++s) {
            const std::int64_t lowerCells = refused[s].below - accepted[s].below;
            const std::int64_t cells = lowerCells + accepted[s].above - refused[s].above;
            for (; next < Drawn && drawn[next] < passed + static_cast<std::uint64_t>(cells);
                 ++next) {
                const auto k = static_cast<std::int64_t>(drawn[next] - passed);
                const std::int64_t i =
                    k < lowerCells ? accepted[s].below + k : refused[s].above + (k - lowerCells);
                values.push_back(statistic.At(static_cast<std::int64_t>(s), i));
            }
            passed += static_cast<std::uint64_t>(cells);
        }
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end(), Statistic::MoreExtreme);
        const Value pivot = *middle;

        // The pivot's region, and its shares with the rest of each window.
        const std::vector<Cut> region = cuts([&](std::int64_t s, std::int64_t i) {
            return Statistic::InRegion(statistic.At(s, i), pivot);
        });
        for (std::int64_t s = 0; s <= n; ++s) {
            const Cut& c = region[static_cast<std::size_t>(s)];
            const ColumnWindows::Tail lower = windows.UpTo(s, c.below - 1),
                                      upper = windows.From(s, c.above);
            const long double weight = lower.sum + upper.sum;
            const long double share = weight / windows.Total(s);
            // A tail formed as the total less the other side carries the
            // error of both.
            const long double e =
                weight > 0 ? error * (lower.spread + upper.spread) / weight + 0x1p-62L : 0;
            h.upper[static_cast<std::size_t>(s)] = std::min(1.0L, share * (1 + e) + 2 * restShare);
            h.lower[static_cast<std::size_t>(s)] = share * (1 - e) * (1 - 2 * restShare);
        }
        const auto bounds = BernsteinSupremum(h, stop, alpha);
        if (!bounds)
            return {};
        if (bounds->upper <= alpha)
            accepted = cuts([&](std::int64_t s, std::int64_t i) {
                return Statistic::AtLeastAsExtreme(statistic.At(s, i), pivot);
            });
        else
            refused = cuts([&](std::int64_t s, std::int64_t i) {
                return Statistic::MoreExtreme(statistic.At(s, i), pivot);
            });
    }

    const std::int64_t stride = n2 + 1;
    std::vector<bool> rejected(static_cast<std::size_t>((n1 + 1) * stride), false);
    for (std::int64_t s = 0; s <= n; ++s) {
        const Cut& c = accepted[static_cast<std::size_t>(s)];
        for (std::int64_t i = std::max<std::int64_t>(0, s - n2); i <= std::min(n1, s); ++i)
            if (i < c.below || i >= c.above)
                rejected[static_cast<std::size_t>(i * stride + s - i)] = true;
    }
    return rejected;
}

} // namespace

std::vector<bool> UnconditionalRejections(UnconditionalTest test, std::int32_t n1, std::int32_t n2,
                                          long double alpha, std::stop_token stop) {
    if (n1 < 0 || n2 < 0)
        return {};
    const std::int64_t n = std::int64_t{n1} + n2;
    if (n1 == 0 || n2 == 0 || n > LargestUnconditionalTable)
        return std::vector<bool>(static_cast<std::size_t>((std::int64_t{n1} + 1) * (n2 + 1)),
                                 false);
    // What each window leaves out moves no supremum near alpha by more than
    // 2^-63 of it, and no table beyond a window has a p-value near alpha.
    const long double restShare =
        std::min(0x1p-70L, alpha * 0x1p-64L) / static_cast<long double>(n + 1);
    const ColumnWindows windows(n1, n2, restShare, stop);
    if (!windows.Complete())
        return {};
    if (test == UnconditionalTest::Boschloo)
        return Rejections(FisherStatistic(windows), windows, n1, n2, alpha, restShare, stop);
    return Rejections(PooledStatistic(n1, n2), windows, n1, n2, alpha, restShare, stop);
}
