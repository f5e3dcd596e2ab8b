#include "analysis/conditional/StrataConvolution.h"

#include "analysis/conditional/NearbySums.h"
#include "analysis/conditional/TableCells.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A stratum's window ends once the rest of each side lies below this share
// of its mode's weight, and the running convolution drops each end while
// what it drops lies below this share of its largest weight (both tilted
// to the tilt whose bulk that end serves). With K strata the sums then
// leave out at most 2K of these shares of themselves: below 2^-65 for
// 10,000 strata, and the tails at the anchor, which the windows of the tilt
// that centres the anchor hold, keep that share times their standard
// deviation.
constexpr long double RestShare = 0x1p-80L;
// A stratum's weights relative to its mode's below this end its window: no
// probability of the normal extended range can feel them.
constexpr long double StratumFloor = 0x1p-16300L;
// The largest weight of the running convolution after each stratum: far
// below the top of the extended range, with the products of its weights
// and a stratum's (each at most 1) normal down to 2^-32000 of it.
constexpr long double RunningScale = 0x1p16000L;
// Fisher's tie margin: weights within it of the anchor's count as equal.
constexpr long double TieMargin = 1 + 1e-10L;

// The far end of one side (Step +1 or -1) of a stratum's window at t: from
// the mode until the rest of the side, below w q / (1 - q) after a weight w
// of next ratio q < 1, lies below RestShare of w(mode) = 1.
template <int Step>
std::int64_t WindowEnd(const TableMargins& m, std::int64_t mode, long double psiStep) {
    TableCells x(m, mode);
    long double w = 1;
    const std::int64_t end = Step > 0 ? m.hi : m.lo;
    std::int64_t k = mode;
    while (k != end) {
        const long double q = x.Ratio<Step>() * psiStep, next = w * q;
        if (next < StratumFloor || (q < 1 && next <= RestShare * (1 - q)))
            break;
        w = next;
        x.Move<Step>();
        k += Step;
    }
    return k;
}

std::pair<std::int64_t, std::int64_t> WindowAt(const TableMargins& m, long double t) {
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = ModeOf(m, psi);
    return {WindowEnd<-1>(m, mode, 1 / psi), WindowEnd<1>(m, mode, psi)};
}

// The weights of a stratum at t from lo to hi into w, relative to the mode
// of t (which lies within them), stepped outward from it; weights below the
// floor are 0.
void WeightsAt(const TableMargins& m, long double t, std::int64_t lo, std::int64_t hi,
               std::vector<long double>& w) {
    w.assign(static_cast<std::size_t>(hi - lo + 1), 0);
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = std::clamp(ModeOf(m, psi), lo, hi);
    w[static_cast<std::size_t>(mode - lo)] = 1;
    const auto side = [&]<int Step>(long double psiStep) {
        TableCells x(m, mode);
        long double v = 1;
        for (std::int64_t k = mode; k != (Step > 0 ? hi : lo);) {
            v = v * (x.Ratio<Step>() * psiStep);
            if (v < StratumFloor)
                break;
            x.Move<Step>();
            k += Step;
            w[static_cast<std::size_t>(k - lo)] = v;
        }
    };
    side.template operator()<1>(psi);
    side.template operator()<-1>(1 / psi);
}

// How many weights at the start of w (or, reversed, at its end) lie below
// RestShare of the largest in all, once each is tilted by e^(i delta), i its
// index: all of them at the tilt of the weights themselves (delta 0)
// compared directly, otherwise by their logarithms.
template <class Weights> std::size_t NegligibleRun(const Weights& w, long double delta) {
    const std::size_t size = w.size();
    if (delta == 0) {
        const long double largest = *std::max_element(w.begin(), w.end());
        long double dropped = 0;
        std::size_t k = 0;
        while (k + 1 < size && (dropped = dropped + w[k]) <= RestShare * largest)
            ++k;
        return k;
    }
    // Within the extended range, the weights over the largest times their
    // factors e^((i - top) delta) from the largest's index outward.
    const std::size_t top =
        static_cast<std::size_t>(std::max_element(w.begin(), w.end()) - w.begin());
    if (std::fabs(delta) * static_cast<long double>(size) < 8000) {
        std::vector<long double> tilted(size);
        const long double largest = w[top], step = ExtendedExp(delta);
        long double factor = 1;
        for (std::size_t i = top + 1; i-- > 0; factor = factor / step)
            tilted[i] = w[i] / largest * factor;
        factor = step;
        for (std::size_t i = top + 1; i < size; ++i, factor = factor * step)
            tilted[i] = w[i] / largest * factor;
        return NegligibleRun(tilted, 0);
    }
    const long double slope = delta / std::numbers::ln2_v<long double>;
    std::vector<long double> logs(size);
    long double largest = -std::numeric_limits<long double>::infinity();
    for (std::size_t i = 0; i < size; ++i) {
        logs[i] = w[i] > 0 ? std::log2(w[i]) + static_cast<long double>(i) * slope
                           : -std::numeric_limits<long double>::infinity();
        largest = std::max(largest, logs[i]);
    }
    long double dropped = 0;
    std::size_t k = 0;
    while (k + 1 < size && (dropped = dropped + std::exp2(logs[k] - largest)) <= RestShare)
        ++k;
    return k;
}

template <class Of> std::int64_t SumOf(std::span<const StratumOfSum> strata, Of of) {
    std::int64_t sum = 0;
    for (const StratumOfSum& s : strata)
        sum += of(s);
    return sum;
}

template <class Weights> struct Reversed {
    const Weights& w;
    std::size_t size() const { return w.size(); }
    auto begin() const { return w.rbegin(); }
    auto end() const { return w.rend(); }
    long double operator[](std::size_t i) const { return w[w.size() - 1 - i]; }
};

} // namespace

StrataCumulants::StrataCumulants(std::span<const StratumOfSum> strata, std::stop_token stop)
    : stop_(stop) {
    for (const StratumOfSum& s : strata) {
        anchor_ += s.a;
        if (s.margins.lo < s.margins.hi)
            strata_.emplace_back(s.margins, s.a);
    }
    moments_.at = 1;
    moments_.cubesKnown = true;
}

Derivatives StrataCumulants::MeanExcessAbout(long double t, long double target) {
    // Each stratum's E[X] - a; their sum is E[T] - anchor.
    Derivatives sum{static_cast<long double>(anchor_) - target, 0};
    for (TableDistribution& X : strata_) {
        if (stop_.stop_requested())
            throw SumsCancelled();
        const Derivatives mean = X.MeanExcessAt(t, SumsUse::Moments);
        sum.value = sum.value + mean.value;
        sum.slope = sum.slope + mean.slope;
        sum.curvature = sum.curvature + mean.curvature;
    }
    return sum;
}

const SplitMoments& StrataCumulants::MomentsAt(long double t, SumsUse) {
    // One weight at E[T] - anchor = e, with squares and cubes about the
    // anchor v + e^2 and k3 + 3 e v + e^3 for the variance v and the third
    // central moment k3.
    const Derivatives mean = MeanExcessAbout(t, static_cast<long double>(anchor_));
    const long double e = mean.value, v = mean.slope;
    moments_.excessAbove = e;
    moments_.squaresAbove = v + e * e;
    moments_.cubesAbove = mean.curvature + 3 * e * v + e * e * e;
    return moments_;
}

StrataConvolution::StrataConvolution(std::span<const StratumOfSum> strata,
                                     std::uint64_t mostProducts, std::stop_token stop)
    : ConditionalDistribution(SumOf(strata, [](const StratumOfSum& s) { return s.margins.lo; }),
                              SumOf(strata, [](const StratumOfSum& s) { return s.margins.hi; }),
                              SumOf(strata, [](const StratumOfSum& s) { return s.a; })),
      mostProducts_(mostProducts), stop_(stop) {
    for (const StratumOfSum& s : strata) {
        if (s.margins.lo < s.margins.hi)
            strata_.push_back(s);
        else
            shift_ += s.margins.lo;
    }
}

std::pair<std::int64_t, std::int64_t>
StrataConvolution::WindowOf(std::size_t stratum, long double lowTilt, long double highTilt) {
    // Windows move up with the tilt: the union of those from lowTilt to
    // highTilt runs from the first's lower end to the last's upper end.
    const TableMargins& m = strata_[stratum].margins;
    if (lowTilt == highTilt)
        return WindowAt(m, lowTilt);
    const long double psiLow = ExtendedExp(lowTilt), psiHigh = ExtendedExp(highTilt);
    return {WindowEnd<-1>(m, ModeOf(m, psiLow), 1 / psiLow),
            WindowEnd<1>(m, ModeOf(m, psiHigh), psiHigh)};
}

void StrataConvolution::Convolve(long double t, long double lowTilt, long double highTilt) {
    weights_.assign(1, RunningScale);
    base_ = shift_;
    for (std::size_t k = 0; k < strata_.size(); ++k) {
        if (stop_.stop_requested())
            throw SumsCancelled();
        auto [lo, hi] = WindowOf(k, lowTilt, highTilt);
        WeightsAt(strata_[k].margins, t, lo, hi, stratum_);
        const auto first =
            std::find_if(stratum_.begin(), stratum_.end(), [](long double w) { return w > 0; });
        const auto last =
            std::find_if(stratum_.rbegin(), stratum_.rend(), [](long double w) { return w > 0; });
        const std::size_t skip = static_cast<std::size_t>(first - stratum_.begin());
        const std::size_t width =
            stratum_.size() - skip - static_cast<std::size_t>(last - stratum_.rbegin());
        products_ += static_cast<std::uint64_t>(weights_.size()) * width;
        if (products_ > mostProducts_)
            throw SumsTooLarge();
        // Each new weight summed in a register: two loads a product and one
        // store a weight, where adding into the stored sums would store each
        // product's.
        const std::size_t size = weights_.size();
        next_.resize(size + width - 1);
        const long double* in = weights_.data();
        const long double* w = stratum_.data() + skip;
        for (std::size_t u = 0; u < next_.size(); ++u) {
            const std::size_t from = u + 1 > size ? u + 1 - size : 0, to = std::min(u, width - 1);
            long double sum = 0;
            for (std::size_t j = from; j <= to; ++j)
                sum = sum + in[u - j] * w[j];
            next_[u] = sum;
        }
        base_ += lo + static_cast<std::int64_t>(skip);
        // Back to the running scale, exactly (a power of two), then the
        // negligible ends dropped.
        int exponent = 0;
        std::frexp(*std::max_element(next_.begin(), next_.end()), &exponent);
        for (long double& w : next_)
            w = std::ldexp(w, 16001 - exponent);
        const std::size_t front = NegligibleRun(next_, lowTilt - t);
        const std::size_t back =
            NegligibleRun(Reversed<std::vector<long double>>{next_}, t - highTilt);
        weights_.assign(next_.begin() + static_cast<std::ptrdiff_t>(front),
                        next_.end() -
                            static_cast<std::ptrdiff_t>(std::min(back, next_.size() - front - 1)));
        base_ += static_cast<std::int64_t>(front);
    }
}

SplitMoments StrataConvolution::SumsAbout(std::int64_t anchor) const {
    SplitMoments s;
    s.cubesKnown = true;
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        const long double w = weights_[i];
        if (w == 0)
            continue;
        const std::int64_t u = base_ + static_cast<std::int64_t>(i);
        const long double d = static_cast<long double>(u - anchor);
        const long double du = d * w, d2u = d * du;
        if (u < anchor) {
            s.below = s.below + w;
            s.excessBelow = s.excessBelow + du;
            s.squaresBelow = s.squaresBelow + d2u;
            s.cubesBelow = s.cubesBelow + d * d2u;
        } else if (u > anchor) {
            s.above = s.above + w;
            s.excessAbove = s.excessAbove + du;
            s.squaresAbove = s.squaresAbove + d2u;
            s.cubesAbove = s.cubesAbove + d * d2u;
        } else {
            s.at = w;
        }
        s.farthest = std::max(s.farthest, std::fabs(d));
    }
    return s;
}

const SplitMoments& StrataConvolution::MomentsAt(long double t, SumsUse use) {
    if (stop_.stop_requested())
        throw SumsCancelled();
    const long double dt = t - last_.t;
    if (last_.done && FollowFromThoseAt(last_.sums, dt, use)) {
        ++paths_.followed;
        SumsNear(last_.sums, dt, nearby_);
        return nearby_;
    }
    Convolve(t, std::min(t, cover_), std::max(t, cover_));
    ++paths_.walked;
    last_ = {true, t, SumsAbout(Anchor())};
    return last_.sums;
}

std::optional<StrataConvolution::TestAtOne> StrataConvolution::AtOne(long double mirror) {
    Convolve(0, std::min({0.0L, cover_, mirror}), std::max({0.0L, cover_, mirror}));
    last_.done = false;
    const std::int64_t anchor = Anchor();
    const auto at = [&](std::int64_t u) {
        const std::int64_t i = u - base_;
        return i >= 0 && i < static_cast<std::int64_t>(weights_.size())
                   ? weights_[static_cast<std::size_t>(i)]
                   : 0.0L;
    };
    const long double atAnchor = at(anchor), limit = atAnchor * TieMargin;
    // Each end of the window, short of the end of the range, must lie in the
    // tie region with the rest beyond it, by the ratio of its last two
    // weights (the convolution of log-concave weights is log-concave),
    // negligible beside the anchor's weight.
    const std::int64_t first = base_, last = base_ + static_cast<std::int64_t>(weights_.size()) - 1;
    const auto endCovered = [&](std::int64_t end, std::int64_t inner, bool atRangeEnd) {
        if (atRangeEnd || atAnchor == 0)
            return true;
        const long double w = at(end), r = at(inner) > 0 ? w / at(inner) : 1;
        return w <= limit && r < 1 && w * r <= 0x1p-70L * atAnchor * (1 - r);
    };
    if (weights_.size() < 2 || !endCovered(first, first + 1, first == Lowest()) ||
        !endCovered(last, last - 1, last == Highest()))
        return std::nullopt;
    long double below = 0, above = 0, twoSided = 0;
    for (std::size_t i = 0; i < weights_.size(); ++i) {
        const long double w = weights_[i];
        const std::int64_t u = base_ + static_cast<std::int64_t>(i);
        if (u < anchor)
            below = below + w;
        else if (u > anchor)
            above = above + w;
        if (w <= limit)
            twoSided = twoSided + w;
    }
    const long double total = (below + atAnchor) + above;
    return TestAtOne{(below + atAnchor) / total, (atAnchor + above) / total, twoSided / total};
}
