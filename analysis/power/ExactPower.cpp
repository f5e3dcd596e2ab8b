#include "analysis/power/ExactPower.h"

#include "analysis/numeric/NormalQuantile.h"
#include "analysis/power/ColumnRejections.h"
#include "analysis/power/GroupCountWindow.h"
#include "analysis/power/NormalPowers.h"
#include "analysis/unconditional/UnconditionalMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

bool IsOneSided(PowerTest test) {
    return test == PowerTest::FisherGreater || test == PowerTest::FisherLess;
}

// Only the tables (i, j) in the product of the windows of the two binomials
// count, and of them only those whose column total lies in a band (below);
// what the windows and the band leave out is below 2^-67 of the power's
// whole. The tables of the other column totals may be counted or not.
struct PowerWindows {
    GroupCountWindow first, second;

    long double Product(std::int64_t i, std::int64_t j) const {
        return first.probability[static_cast<std::size_t>(i - first.first)] *
               second.probability[static_cast<std::size_t>(j - second.first)];
    }
};

// The column totals s = i + j outside first ... last have a probability
// below 2^-71 on each side, by Chernoff's bound for the sum S of the two
// binomials: P(S >= t) <= exp(K(l) - l t) for every l > 0 and P(S <= t) <=
// exp(K(l) - l t) for every l < 0, with K(l) = n1 ln(1 - p1 + p1 e^l) + n2
// ln(1 - p2 + p2 e^l). The windows reach about 9.9 standard deviations of
// each group, the band about as many of S, some 30 % fewer column totals.
struct ColumnTotalBand {
    std::int64_t first, last;
};

ColumnTotalBand BandOfColumnTotals(const PowerQuestion& q, const PowerWindows& w) {
    const long double logShare = -71 * std::log(2.0L);
    const auto cumulant = [&](long double l) {
        const long double e = std::expm1(l);
        return static_cast<long double>(q.n1) * std::log1p(q.p1 * e) +
               static_cast<long double>(q.n2) * std::log1p(q.p2 * e);
    };
    // The t beyond which the bound with the slope sign * l, l = e^x, is
    // below the share: (K - ln share) / (sign l); the smallest of them over
    // l on the upper side, the largest on the lower one. The ratio's excess
    // over its least value has one sign change in l, so a golden-section
    // search in ln l finds it; any l it ends at gives a valid bound.
    const auto reach = [&](long double sign) {
        const auto t = [&](long double x) {
            const long double l = sign * std::exp(x);
            return (cumulant(l) - logShare) / l;
        };
        const long double golden = (std::sqrt(5.0L) - 1) / 2;
        long double lo = std::log(1e-8L), hi = std::log(64.0L);
        long double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        long double ta = sign * t(a), tb = sign * t(b);
        for (int k = 0; k < 80; ++k) {
            if (ta < tb) {
                hi = b;
                b = a;
                tb = ta;
                a = hi - golden * (hi - lo);
                ta = sign * t(a);
            } else {
                lo = a;
                a = b;
                ta = tb;
                b = lo + golden * (hi - lo);
                tb = sign * t(b);
            }
        }
        return std::min(ta, tb) * sign;
    };
    ColumnTotalBand band{w.first.first + w.second.first, w.first.Last() + w.second.Last()};
    // A margin of 10^-6 on t keeps the rounding of the bound on the safe side.
    const long double upper = reach(1), lower = reach(-1);
    if (std::isfinite(upper) && upper + 1e-6L < static_cast<long double>(band.last))
        band.last = static_cast<std::int64_t>(std::ceil(upper + 1e-6L));
    if (std::isfinite(lower) && lower - 1e-6L > static_cast<long double>(band.first))
        band.first = static_cast<std::int64_t>(std::floor(lower - 1e-6L));
    return band;
}

// The rejected cells of column total s within the windows: i in first ...
// lower and in upper ... last.
struct ColumnRegion {
    std::int64_t lower, upper;
};

// The sums of a window's probabilities up to and from each count, each
// summed from its end's small terms inward.
struct WindowTails {
    std::vector<long double> upTo, from;

    explicit WindowTails(const GroupCountWindow& w)
        : upTo(w.probability.size()), from(upTo.size()) {
        long double sum = 0;
        for (std::size_t k = 0; k < upTo.size(); ++k)
            upTo[k] = sum = sum + w.probability[k];
        sum = 0;
        for (std::size_t k = from.size(); k-- > 0;)
            from[k] = sum = sum + w.probability[k];
    }
};

// Where both cut points rise with s, each side of the region is, for a fixed
// i, a tail of j: i <= lower(s) from the first s on where it holds, i >=
// upper(s) up to the last s where it does. The power is then a sum over i of
// Bin(i; n1, p1) times two tails of the second binomial.
long double SumOverFirstGroup(const PowerWindows& w, const ColumnTotalBand& band,
                              const std::vector<ColumnRegion>& regions) {
    const std::int64_t i0 = w.first.first, i1 = w.first.Last();
    const std::int64_t j0 = w.second.first, j1 = w.second.Last();
    const WindowTails tails(w.second);
    // Beyond the band the nearest column's region stands in, which keeps the
    // cut points rising.
    const auto regionAt = [&](std::int64_t s) {
        return regions[static_cast<std::size_t>(std::clamp(s, band.first, band.last) - band.first)];
    };
    long double power = 0;
    for (std::int64_t i = i0; i <= i1; ++i) {
        // The s of this i run over i + j0 ... i + j1; each side's cut s by
        // bisection between a bound that holds and one that does not.
        std::int64_t below = i + j0 - 1, from = i + j1 + 1; // lower(s) >= i from s = from on
        while (from - below > 1) {
            const std::int64_t mid = below + (from - below) / 2;
            (regionAt(mid).lower >= i ? from : below) = mid;
        }
        std::int64_t upTo = i + j0 - 1, above = i + j1 + 1; // upper(s) <= i up to s = upTo
        while (above - upTo > 1) {
            const std::int64_t mid = upTo + (above - upTo) / 2;
            (regionAt(mid).upper <= i ? upTo : above) = mid;
        }
        long double rejected = 0;
        if (from <= i + j1)
            rejected = tails.from[static_cast<std::size_t>(from - i - j0)];
        if (upTo >= i + j0)
            rejected = rejected + tails.upTo[static_cast<std::size_t>(upTo - i - j0)];
        power = power + w.first.probability[static_cast<std::size_t>(i - i0)] * rejected;
    }
    return power;
}

// The tests conditional on both margins: for each column total s, the cells
// a = i that the test rejects among the window's tables (i, s - i).
long double ConditionalRejectionProbability(const PowerQuestion& q, const PowerWindows& w) {
    ColumnRejections rejections(q.test, q.n1, q.n2, q.alpha);
    const std::int64_t i0 = w.first.first, i1 = w.first.Last();
    const std::int64_t j0 = w.second.first, j1 = w.second.Last();
    const ColumnTotalBand band = BandOfColumnTotals(q, w);
    std::vector<ColumnRegion> regions;
    regions.reserve(static_cast<std::size_t>(band.last - band.first + 1));
    bool rising = true;
    for (std::int64_t s = band.first; s <= band.last; ++s) {
        const std::int64_t first = std::max(i0, s - j1), last = std::min(i1, s - j0);
        const RejectedTails tails = rejections.For(s, first, last);
        const ColumnRegion region{std::min(tails.lower, last),
                                  std::max(tails.upper, std::max(first, tails.lower + 1))};
        if (!regions.empty())
            rising = rising && region.lower >= regions.back().lower &&
                     region.upper >= regions.back().upper;
        regions.push_back(region);
    }
    if (rising)
        return SumOverFirstGroup(w, band, regions);
    long double power = 0;
    for (std::int64_t s = band.first; s <= band.last; ++s) {
        const std::int64_t first = std::max(i0, s - j1), last = std::min(i1, s - j0);
        const ColumnRegion& region = regions[static_cast<std::size_t>(s - band.first)];
        for (std::int64_t i = first; i <= region.lower; ++i)
            power = power + w.Product(i, s - i);
        for (std::int64_t i = region.upper; i <= last; ++i)
            power = power + w.Product(i, s - i);
    }
    return power;
}

// Boschloo's and Barnard's tests from their regions over all tables.
std::optional<long double> UnconditionalRejectionProbability(const PowerQuestion& q,
                                                             const PowerWindows& w,
                                                             std::stop_token stop) {
    const std::vector<bool> rejected = UnconditionalRejections(
        q.test == PowerTest::Boschloo ? UnconditionalTest::Boschloo
                                      : UnconditionalTest::BarnardPooled,
        static_cast<std::int32_t>(q.n1), static_cast<std::int32_t>(q.n2), q.alpha, stop);
    if (rejected.empty())
        return std::nullopt;
    long double power = 0;
    for (std::int64_t i = w.first.first; i <= w.first.Last(); ++i)
        for (std::int64_t j = w.second.first; j <= w.second.Last(); ++j)
            if (rejected[static_cast<std::size_t>(i * (q.n2 + 1) + j)])
                power = power + w.Product(i, j);
    return power;
}

} // namespace

PowerAnswer ComputePower(const PowerQuestion& question, std::stop_token stop) {
    PowerAnswer answer;
    const long double z = IsOneSided(question.test) ? NormalUpperQuantile(question.alpha)
                                                    : NormalUpperQuantile(question.alpha / 2);
    answer.power_normal_pooled =
        PooledNormalPower(question.p1, question.p2, question.n1, question.n2, z);
    answer.power_normal_arcsine =
        ArcsineNormalPower(question.p1, question.p2, question.n1, question.n2, z);

    if (question.n1 + question.n2 > LargestPowerStudy) {
        answer.error = "too large for the exact power";
        return answer;
    }
    const PowerWindows windows{BinomialCountWindow(question.n1, question.p1),
                               BinomialCountWindow(question.n2, question.p2)};
    std::optional<long double> power;
    if (question.test == PowerTest::Boschloo || question.test == PowerTest::Barnard) {
        power = UnconditionalRejectionProbability(question, windows, stop);
        if (!power) {
            answer.error = stop.stop_requested()
                               ? "cancelled"
                               : "the rejections of the unconditional test are not available";
            return answer;
        }
    } else {
        power = ConditionalRejectionProbability(question, windows);
    }
    answer.power_exact = MeasureValue::Of(std::min<long double>(1, *power));
    return answer;
}
