/*
 * Turns an observed table into the share of each column total s = i + j that lies in each region,
 * bracketed from below and above for the supremum search. The observed table's statistics come
 * first, from its full column; then one window per s is walked and shared by all regions, and
 * RegionWeights sums the part of it belonging to each. Regions bounded by cut points are found by
 * bisection and read from the window's running sums, while the unpooled ones are tested cell by
 * cell.
 */
#include "analysis/unconditional/UnconditionalRegions.h"

#include "analysis/conditional/TieMargin.h"
#include "analysis/unconditional/BarnardStatistic.h"
#include "analysis/unconditional/ConditionalWindow.h"
#include "analysis/unconditional/FirstWhere.h"

#include <algorithm>
#include <limits>

namespace {

// The observed table's statistics, from the whole range of its i + j.
struct Observed {
    // Both less and greater include the observed table itself, so together they make 1 + share.
    long double share, less, greater, twoSided; // conditional probabilities
    ExactZ pooled, unpooled;
};

// Holds the values a region compares against and returns unnormalized weights, which RegionShares
// divides by the window's total. The bisections rely on each condition changing at most once over
// the range searched.
class RegionWeights {
public:
    RegionWeights(std::int64_t n1, std::int64_t n2, const Observed& observed)
        : n1_(n1), n2_(n2), observed_(observed) {}

    // The region's weight in the window of i + j = s, whose total is total.
    long double operator()(UnconditionalRegion region, const ConditionalWindow& w,
                           std::int64_t s) const {
        // One past the last cell is what a search over the window returns when it finds nothing;
        // UpTo(end - 1) is then the total and From(end) is 0.
        const std::int64_t first = w.first, end = w.Last() + 1;
        const long double total = w.Total();
        switch (region) {
        case UnconditionalRegion::BoschlooLess: {
            // Scaling the probability by the total once saves dividing each partial sum.
            const long double limit = observed_.less * FisherTieMargin * total;
            // The cell found is the first outside the region, hence the - 1; if it is the window's
            // first cell, UpTo gives 0.
            return w.UpTo(
                FirstWhere(first, end, [&](std::int64_t i) { return w.UpTo(i) > limit; }) - 1);
        }
        case UnconditionalRegion::BoschlooGreater: {
            const long double limit = observed_.greater * FisherTieMargin * total;
            return w.From(
                FirstWhere(first, end, [&](std::int64_t i) { return w.From(i) <= limit; }));
        }
        case UnconditionalRegion::BoschlooTwoSided: {
            // Fisher's two-sided sum falls from the mode outward on each side.
            const long double limit = observed_.twoSided * FisherTieMargin * total;
            // Toward the mode this holds and then fails, so the lower search looks for its
            // negation; past the mode it fails and then holds.
            const auto within = [&](std::int64_t i) {
                return w.AtMost(w.weight[static_cast<std::size_t>(i - first)] * FisherTieMargin) <=
                       limit;
            };
            const std::int64_t below =
                FirstWhere(first, w.mode + 1, [&](std::int64_t i) { return !within(i); });
            const std::int64_t above = FirstWhere(w.mode + 1, end, within);
            return w.UpTo(below - 1) + w.From(above);
        }
        case UnconditionalRegion::BarnardLess:
            return w.UpTo(FirstWhere(first, end,
                                     [&](std::int64_t i) {
                                         return !AtMost(PooledZ(n1_, n2_, i, s - i),
                                                        observed_.pooled);
                                     }) -
                          1);
        case UnconditionalRegion::BarnardGreater:
            return w.From(FirstWhere(first, end, [&](std::int64_t i) {
                return AtMost(observed_.pooled, PooledZ(n1_, n2_, i, s - i));
            }));
        case UnconditionalRegion::BarnardTwoSided: {
            // |Z| falls up to D = i N - s n1 = 0 and rises after it.
            const std::int64_t zero = std::clamp(s * n1_ / (n1_ + n2_), first - 1, end - 1);
            const auto within = [&](std::int64_t i) {
                return CompareMagnitude(PooledZ(n1_, n2_, i, s - i), observed_.pooled) >= 0;
            };
            // The split is rounded down: n1 = 3, n2 = 5, s = 4 gives 12 / 8 = 1, with D = -4 at i
            // = 1 and D = 4 at i = 2. Its clamping to first - 1 or end - 1 leaves one of the two
            // ranges empty when the window lies wholly on one side.
            const std::int64_t below =
                FirstWhere(first, zero + 1, [&](std::int64_t i) { return !within(i); });
            const std::int64_t above = FirstWhere(zero + 1, end, within);
            return w.UpTo(below - 1) + w.From(above);
        }
        case UnconditionalRegion::UnpooledTwoSided:
        case UnconditionalRegion::UnpooledLess:
        case UnconditionalRegion::UnpooledGreater: {
            long double sum = 0;
            // The region's cells need not be adjacent here, so no running sum fits and each weight
            // is added alone.
            for (std::int64_t i = first; i < end; ++i) {
                const ExactZ z = UnpooledZ(n1_, n2_, i, s - i);
                const bool within = region == UnconditionalRegion::UnpooledLess
                                        ? AtMost(z, observed_.unpooled)
                                    : region == UnconditionalRegion::UnpooledGreater
                                        ? AtMost(observed_.unpooled, z)
                                        : CompareMagnitude(z, observed_.unpooled) >= 0;
                if (within)
                    sum += w.weight[static_cast<std::size_t>(i - first)];
            }
            return sum;
        }
        }
        return 0;
    }

private:
    std::int64_t n1_, n2_;
    Observed observed_;
};

} // namespace

std::optional<std::vector<ConditionalShares>>
RegionShares(std::int64_t n1, std::int64_t n2, std::int64_t x1, std::int64_t x2,
             std::span<const UnconditionalRegion> regions, std::stop_token stop) {
    const std::int64_t n = n1 + n2;
    ConditionalWindow window;
    // A rest share of 0 keeps the whole column, so x1 has a cell in it however unlikely the table
    // is.
    WalkConditionalWindow(n1, n2, x1 + x2, 0, -1, window);
    const long double observedTotal = window.Total();
    const long double observedWeight = window.weight[static_cast<std::size_t>(x1 - window.first)];
    const Observed observed{observedWeight / observedTotal,
                            window.UpTo(x1) / observedTotal,
                            window.From(x1) / observedTotal,
                            window.AtMost(observedWeight * FisherTieMargin) / observedTotal,
                            PooledZ(n1, n2, x1, x2),
                            UnpooledZ(n1, n2, x1, x2)};
    // The supremum is at least the observed table's share times the
    // binomial mode's probability, itself at least 1 / (N + 1).
    const long double rest = 0x1p-52L * observed.share / static_cast<long double>(n + 1);
    const long double error = ShareErrorBound(n);
    const RegionWeights weights(n1, n2, observed);

    std::vector<ConditionalShares> shares(regions.size());
    for (ConditionalShares& h : shares) {
        h.upper.resize(static_cast<std::size_t>(n + 1));
        h.lower.resize(static_cast<std::size_t>(n + 1));
    }
    for (std::int64_t s = 0; s <= n; ++s) {
        if (s % 64 == 0 && stop.stop_requested())
            return std::nullopt;
        // Overwrites the observed column's window, whose statistics have already been copied into
        // observed.
        WalkConditionalWindow(n1, n2, s, rest, -1, window);
        const long double total = window.Total();
        for (std::size_t r = 0; r < regions.size(); ++r) {
            const long double weight = weights(regions[r], window, s);
            const long double h = weight / total;
            // Each side of the window may lack up to rest of its total, hence 2 * rest. With error
            // 0, rest 0.01 and h 0.5, the bounds would be 0.52 and 0.49.
            long double upper = std::min(1.0L, h * (1 + error) + 2 * rest);
            // Keeps a region that has some weight from getting an upper bound of 0 when h and rest
            // both underflow.
            if (weight > 0 && upper <= 0)
                upper = std::numeric_limits<long double>::denorm_min();
            shares[r].upper[static_cast<std::size_t>(s)] = upper;
            // The omitted cells would also enlarge the total, by at most the factor 1 + 2 rest, so
            // the true share can be smaller than h even if none of them lies in the region.
            shares[r].lower[static_cast<std::size_t>(s)] = h * (1 - error) * (1 - 2 * rest);
        }
    }
    return shares;
}

std::optional<long double> UnconditionalPValue(UnconditionalRegion region, std::int32_t a,
                                               std::int32_t b, std::int32_t c, std::int32_t d,
                                               std::stop_token stop) {
    // RegionShares takes a span, so the single region sits in a local array that lives through the
    // call, and its shares come back as the one element read below.
    const std::array<UnconditionalRegion, 1> one{region};
    const auto shares = RegionShares(std::int64_t{a} + b, std::int64_t{c} + d, a, c, one, stop);
    if (!shares)
        return std::nullopt;
    const auto bounds = BernsteinSupremum(shares->front(), stop);
    if (!bounds)
        return std::nullopt;
    return bounds->upper;
}
