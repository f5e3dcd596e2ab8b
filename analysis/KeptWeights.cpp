#include "analysis/KeptWeights.h"

#include "analysis/TableCells.h"

#include <cmath>

namespace {

// w(a): every kept weight lies within 2^-200 of it, a normal double, and no
// tilt allowed below moves a weight by more than e^5000 (2^7214), so every
// sum stays far inside the extended range and every weight that can count is
// a normal number.
constexpr long double AnchorWeight = 1;
constexpr long double KeptFrom = 0x1p-200L * AnchorWeight;
constexpr long double Negligible = 0x1p-70L;
constexpr long double LargestTilt = 5000; // largest |i - a| |t - t_a| summed

// Sides longer than this are not kept: the walk, or the smooth sums of wide
// distributions, take those tables.
constexpr std::size_t LongestSide = 8192;

// The factors e^(k dt) are running products, formed anew by the exponential
// every this many weights so that their rounding stays below 2^-55; the rule
// for the rest is tried every CheckEvery weights.
constexpr std::size_t FreshFactorEvery = 256;
constexpr std::size_t CheckEvery = 8;

} // namespace

KeptWeights::KeptWeights(const FisherMargins& m, std::int64_t a) {
    if (m.lo == m.hi)
        return;
    // The spread at psi = 1; wider distributions keep too many weights.
    const long double variance = m.Variance();
    if (variance > 256.0L * 256.0L)
        return;
    // a is the mode where psi lies between w(a - 1)/w(a) and w(a)/w(a + 1);
    // the geometric mean of the two, or the one there is at an end.
    const TableCells x(m, a);
    const long double logDown = a > m.lo ? std::log(x.Ratio<-1>()) : 0;
    const long double logUp = a < m.hi ? std::log(x.Ratio<1>()) : 0;
    referenceT_ = a == m.lo ? -logUp : a == m.hi ? logDown : (logDown - logUp) / 2;
    const long double psi = std::exp(referenceT_);
    // Weights down to 2^-200 of w(a) lie within about 17 standard deviations.
    const auto expected = static_cast<std::size_t>(17 * std::sqrt(variance)) + 16;
    Keep<1>(m, a, psi, expected);
    Keep<-1>(m, a, 1 / psi, expected);
    kept_ = above_.weights.size() <= LongestSide && below_.weights.size() <= LongestSide;
}

template <int Step>
void KeptWeights::Keep(const FisherMargins& m, std::int64_t a, long double psi,
                       std::size_t expected) {
    Side& side = Step > 0 ? above_ : below_;
    side.weights.reserve(expected);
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
        const double high = static_cast<double>(w);
        side.weights.push_back({high, static_cast<double>(w - high)});
        x.Move<Step>();
    }
    side.reachesEnd = true;
}

// One side's sums at t_a + dt into sums; false where its rest lies past the
// kept weights. The rest after a weight u whose next ratio is q < 1 is below
// u q / (1 - q): ratios fall away from the mode, at every tilt. The rule is
// tried at the end of each block of weights: a few weights more than it
// needs keep the loop free of tests.
template <int Step>
bool KeptWeights::Sum(long double dt, long double step, AnchorSums& sums) const {
    const Side& side = Step > 0 ? above_ : below_;
    const std::size_t count = side.weights.size();
    long double factor = 1, distance = 0, sum = 0, excess = 0, squares = 0;
    // The ratio of weight k + 1 to weight k, at t.
    const auto nextRatio = [&](std::size_t k) {
        return (k + 1 < count ? side.weights[k + 1].Value() / side.weights[k].Value()
                              : side.ratioPastLast) *
               step;
    };
    const auto restBelowNegligible = [](long double u, long double q) {
        return q < 1 && u * q <= Negligible * AnchorWeight * (1 - q);
    };
    bool restNegligible =
        side.reachesEnd || (count == 0 && restBelowNegligible(AnchorWeight, nextRatio(0)));
    for (std::size_t k = 0; k < count;) {
        if (k % FreshFactorEvery == 0 && k > 0)
            factor = std::exp(Step * distance * dt);
        for (const std::size_t blockEnd = std::min(count, k + CheckEvery); k < blockEnd; ++k) {
            factor = factor * step;
            distance = distance + 1;
            const long double u = side.weights[k].Value() * factor;
            const long double du = distance * u;
            sum = sum + u;
            excess = excess + du;
            squares = squares + du * distance;
        }
        if (restBelowNegligible(side.weights[k - 1].Value() * factor, nextRatio(k - 1))) {
            restNegligible = true;
            break;
        }
    }
    if (!restNegligible)
        return false;
    (Step > 0 ? sums.above : sums.below) = sum;
    (Step > 0 ? sums.excessAbove : sums.excessBelow) = Step * excess;
    (Step > 0 ? sums.squaresAbove : sums.squaresBelow) = squares;
    sums.farthest = std::max(sums.farthest, distance);
    return true;
}

bool KeptWeights::SumsAt(long double t, AnchorSums& sums) const {
    if (!kept_)
        return false;
    const long double dt = t - referenceT_;
    const Side& growing = dt > 0 ? above_ : below_;
    if (growing.weights.size() * std::fabs(dt) > LargestTilt)
        return false;
    sums.at = AnchorWeight;
    sums.farthest = 0;
    const long double up = std::exp(dt);
    return Sum<1>(dt, up, sums) && Sum<-1>(dt, 1 / up, sums);
}
