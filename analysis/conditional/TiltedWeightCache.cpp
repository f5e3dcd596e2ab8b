#include "analysis/conditional/TiltedWeightCache.h"

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/TableCells.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// w(a): every kept weight lies within 2^-200 of it, a normal double, and no
// tilt allowed below moves a weight by more than e^5000 (2^7214), so every
// sum stays far inside the extended range and every weight that can count is
// a normal number.
constexpr long double AnchorWeight = 1;
constexpr long double KeptFrom = 0x1p-200L * AnchorWeight;
constexpr long double LargestTilt = 5000; // largest |i - a| |t - t_a| summed

// Sides longer than this are not kept: the walk, or the smooth sums of wide
// distributions, take those tables.
constexpr std::size_t LongestSide = 8192;

// The factors e^(k dt) are running products, formed anew from the powers of
// their step every this many weights so that their rounding stays small.
constexpr std::size_t FreshFactorEvery = 256;

// base^k for k up to largest as the product of three table entries:
// base^(k mod 16), base^(16 (k / 16 mod 16)) and base^(256 (k / 256)), or
// the first entry alone below 16. Only the entries that such k reach are
// formed.
class PowersUpTo {
public:
    PowersUpTo(long double base, std::size_t largest) : largest_(largest) {
        units_[0] = sixteens_[0] = high_[0] = 1;
        FillTwoChains(units_, base, std::min<std::size_t>(largest, 15));
        if (largest < 16)
            return;
        // base^16 and base^256 by squaring, so that no table waits for the
        // one before.
        long double sixteenth = base;
        for (int j = 0; j < 4; ++j)
            sixteenth = sixteenth * sixteenth;
        FillTwoChains(sixteens_, sixteenth, std::min<std::size_t>(largest / 16, 15));
        long double twoHundredFiftySixth = sixteenth;
        for (int j = 0; j < 4 && largest >= 256; ++j)
            twoHundredFiftySixth = twoHundredFiftySixth * twoHundredFiftySixth;
        for (std::size_t j = 1; j <= largest / 256; ++j)
            high_[j] = high_[j - 1] * twoHundredFiftySixth;
    }

    long double operator()(std::size_t k) const {
        if (largest_ < 16)
            return units_[k];
        return units_[k & 15] * sixteens_[(k >> 4) & 15] * high_[k >> 8];
    }

private:
    // table[j] = base^j for j = 1..last (at least 1), as two chains, odd and
    // even powers, that need not wait for each other.
    static void FillTwoChains(std::array<long double, 16>& table, long double base,
                              std::size_t last) {
        table[1] = base;
        const long double squared = base * base;
        for (std::size_t j = 2; j <= last; ++j)
            table[j] = table[j - 2] * squared;
    }

    std::array<long double, 16> units_, sixteens_;
    std::array<long double, LongestSide / 256 + 1> high_;
    std::size_t largest_;
};

} // namespace

TiltedWeightCache::TiltedWeightCache(const TableMargins& m, std::int64_t a) {
    if (m.lo == m.hi)
        return;
    // The spread at psi = 1; wider distributions keep too many weights.
    const long double variance = m.Variance();
    if (variance > 256.0L * 256.0L)
        return;
    // a is the mode where psi lies between w(a - 1)/w(a) and w(a)/w(a + 1);
    // the geometric mean of the two, or the one there is at an end. The sums
    // tilt from t_a = ln psi, the psi the weights were formed at.
    const TableCells x(m, a);
    const long double down = a > m.lo ? x.Ratio<-1>() : 1;
    const long double up = a < m.hi ? x.Ratio<1>() : 1;
    const long double psi = a == m.lo ? 1 / up : a == m.hi ? down : std::sqrt(down / up);
    referenceT_ = std::log(psi);
    // Weights down to 2^-200 of w(a) lie within about 17 standard deviations.
    const auto expected = static_cast<std::size_t>(17 * std::sqrt(variance)) + 16;
    Keep<1>(m, a, psi, expected);
    Keep<-1>(m, a, 1 / psi, expected);
    kept_ = above_.weights.size() <= LongestSide && below_.weights.size() <= LongestSide;
}

template <int Step>
void TiltedWeightCache::Keep(const TableMargins& m, std::int64_t a, long double psi,
                             std::size_t expected) {
    Side& side = Step > 0 ? above_ : below_;
    side.weights.reserve(expected);
    // Sums at t_a start about 10 standard deviations out.
    side.lastSummed = expected * 10 / 17;
    TableCells x(m, a);
    long double w = AnchorWeight;
    const std::int64_t end = Step > 0 ? m.hi : m.lo;
    for (std::int64_t i = a; i != end; i += Step) {
        const long double q = x.Ratio<Step>() * psi;
        w = w * q;
        if (w < KeptFrom || side.weights.size() > LongestSide) {
            side.ratioPastLast = q;
            return;
        }
        side.weights.push_back(w);
        x.Move<Step>();
    }
    side.reachesEnd = true;
}

// One side's sums at t_a + dt into sums; false where its rest lies past the
// kept weights. The rest after a weight u whose next ratio is q < 1 is below
// u q / (1 - q): ratios fall away from the mode, at every tilt, so once that
// bound is negligible it stays so outward. The side is summed inward from the
// first weight where it is, found from the last evaluation's: from the far
// end the tail sums T_k = u_k + ... + u_K give the moments as sums of sums,
// sum k u_k = T_1 + ... + T_K, sum k(k + 1)/2 u_k the sum of those and
// sum k(k + 1)(k + 2)/6 u_k the sum of those again, which spares the distance
// and its products per weight.
template <int Step> bool TiltedWeightCache::Sum(long double back, SplitMoments& sums) {
    Side& side = Step > 0 ? above_ : below_;
    const std::size_t count = side.weights.size();
    const long double step = 1 / back;
    const auto restBelowNegligible = [](long double u, long double q) {
        return q < 1 && u * q <= WindowRestShare * AnchorWeight * (1 - q);
    };
    if (count == 0) {
        if (!side.reachesEnd && !restBelowNegligible(AnchorWeight, side.ratioPastLast * step))
            return false;
        (Step > 0 ? sums.above : sums.below) = 0;
        (Step > 0 ? sums.excessAbove : sums.excessBelow) = 0;
        (Step > 0 ? sums.squaresAbove : sums.squaresBelow) = 0;
        (Step > 0 ? sums.cubesAbove : sums.cubesBelow) = 0;
        return true;
    }
    // The rest after the weight w at distance k, with factor = step^k, is
    // negligible: the rule with q = v / w and both sides times w, where v is
    // the next weight at t_a times step.
    const long double reference = std::min(AnchorWeight, side.weights[0] * step);
    const auto restAfter = [&](std::size_t k, long double factor) {
        if (k == count && side.reachesEnd)
            return true;
        const long double w = side.weights[k - 1];
        const long double v = (k < count ? side.weights[k] : side.ratioPastLast * w) * step;
        return v < w && factor * v * w <= WindowRestShare * reference * (w - v);
    };
    // step^k as 1/back^k from the powers of back: the same for every search
    // that asks, and no branch on the bits of k. The factors where runs start
    // are powers of the same back that the runs step by, so that every weight
    // of the side tilts alike.
    const PowersUpTo power(back, count);
    const auto stepPower = [&](std::size_t k) { return 1 / power(k); };
    const auto restAfterDistance = [&](std::size_t k) { return restAfter(k, stepPower(k)); };
    // Outward from where the last sums started until the rest is negligible,
    // then inward to the first distance where it is: strides that double,
    // then halve.
    std::size_t last = std::clamp<std::size_t>(side.lastSummed, 1, count);
    for (std::size_t stride = 1; !restAfterDistance(last); stride *= 2) {
        if (last == count)
            return false;
        last = std::min(count, last + stride);
    }
    std::size_t notYet = last; // the rest after it is not negligible, or 0
    for (std::size_t stride = 1;; stride *= 2) {
        notYet = last > stride ? last - stride : 0;
        if (notYet == 0 || !restAfterDistance(notYet))
            break;
        last = notYet;
    }
    while (last - notYet > 1) {
        const std::size_t middle = notYet + (last - notYet) / 2;
        (restAfterDistance(middle) ? last : notYet) = middle;
    }
    side.lastSummed = last;
    long double factor = stepPower(last);

    long double tail = 0, sumOfTails = 0, sumOfSums = 0, thirdSums = 0;
    for (std::size_t k = last; k > 0;) {
        for (const std::size_t blockEnd = k > FreshFactorEvery ? k - FreshFactorEvery : 0;
             k > blockEnd; --k) {
            tail = tail + side.weights[k - 1] * factor;
            sumOfTails = sumOfTails + tail;
            sumOfSums = sumOfSums + sumOfTails;
            thirdSums = thirdSums + sumOfSums;
            factor = factor * back;
        }
        if (k > 0)
            factor = stepPower(k);
    }
    (Step > 0 ? sums.above : sums.below) = tail;
    (Step > 0 ? sums.excessAbove : sums.excessBelow) = Step * sumOfTails;
    (Step > 0 ? sums.squaresAbove : sums.squaresBelow) = 2 * sumOfSums - sumOfTails;
    // k^3 = k(k + 1)(k + 2) - 3 k^2 - 2 k, and thirdSums is sum k(k + 1)(k + 2)/6 u_k.
    (Step > 0 ? sums.cubesAbove : sums.cubesBelow) =
        Step * ((6 * thirdSums - 6 * sumOfSums) + sumOfTails);
    sums.farthest = std::max(sums.farthest, static_cast<long double>(last));
    return true;
}

bool TiltedWeightCache::SumsAt(long double t, SplitMoments& sums) {
    if (!kept_)
        return false;
    const long double dt = t - referenceT_;
    const Side& growing = dt > 0 ? above_ : below_;
    if (growing.weights.size() * std::fabs(dt) > LargestTilt)
        return false;
    sums.at = AnchorWeight;
    sums.farthest = 0;
    sums.cubesKnown = true;
    const long double up = ExtendedExp(dt);
    return Sum<1>(1 / up, sums) && Sum<-1>(up, sums);
}
