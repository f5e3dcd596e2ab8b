#include "analysis/conditional/StrataConvolution.h"

#include "analysis/conditional/FittedCell.h"
#include "analysis/conditional/NearbySums.h"
#include "analysis/conditional/TableCells.h"
#include "analysis/conditional/TieMargin.h"
#include "analysis/conditional/WindowWalk.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

// The relative error the cut of the windows allows a sum that holds at
// least the smallest share of the whole given to Reach, far below the 1e-13
// the values keep.
constexpr long double SumsPrecision = 0x1p-56L;
// The share of its largest weight the re-tilted weights of a sum, and the
// walks of a stratum's sum at psi = 1, leave out on each side.
constexpr long double RestShare = 0x1p-80L;
// A stratum's weights relative to its mode's below this end its window: no
// probability of the normal extended range can feel them.
constexpr long double StratumFloor = 0x1p-16300L;
// The largest weight of the running convolution after each stratum: far
// below the top of the extended range, with the products of its weights
// and a stratum's (each at most 1) normal down to 2^-32000 of it.
constexpr long double RunningScale = 0x1p16000L;

// The far end of one side (Step +1 or -1) of a stratum's window at t: from
// the mode until the rest of the side, below w q / (1 - q) after a weight w
// of next ratio q < 1, lies below rest of w(mode) = 1, or its weights below
// StratumFloor.
template <int Step>
std::int64_t WindowEnd(const TableMargins& m, std::int64_t mode, long double psiStep,
                       long double rest) {
    TableCells x(m, mode);
    long double w = 1;
    const std::int64_t end = Step > 0 ? m.hi : m.lo;
    std::int64_t k = mode;
    while (k != end) {
        const long double q = x.Ratio<Step>() * psiStep, next = w * q;
        if (next < StratumFloor || (q < 1 && next <= rest * (1 - q)))
            break;
        w = next;
        x.Move<Step>();
        k += Step;
    }
    return k;
}

std::pair<std::int64_t, std::int64_t> WindowAt(const TableMargins& m, long double t,
                                               long double rest) {
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = ModeOf(m, psi);
    return {WindowEnd<-1>(m, mode, 1 / psi, rest), WindowEnd<1>(m, mode, psi, rest)};
}

// The mode of a stratum at psi, within lo to hi.
std::int64_t ModeWithin(const TableMargins& m, long double psi, std::int64_t lo, std::int64_t hi) {
    return std::clamp(ModeOf(m, psi), lo, hi);
}

// Walks a stratum's weights at psi from lo to hi, relative to w(mode) = 1,
// stepped outward from the mode above then below: visit(k, w(k)) for each
// weight but the mode's, until a side ends or its weights fall below the
// floor.
template <class Visit>
void WalkFromMode(const TableMargins& m, long double psi, std::int64_t mode, std::int64_t lo,
                  std::int64_t hi, Visit visit) {
    const auto side = [&]<int Step>(long double psiStep) {
        TableCells x(m, mode);
        long double v = 1;
        for (std::int64_t k = mode; k != (Step > 0 ? hi : lo);) {
            v = v * (x.Ratio<Step>() * psiStep);
            if (v < StratumFloor)
                break;
            x.Move<Step>();
            k += Step;
            visit(k, v);
        }
    };
    side.template operator()<1>(psi);
    side.template operator()<-1>(1 / psi);
}

// The weights of a stratum at t from lo to hi into w, relative to the mode
// of t (which lies within them); weights below the floor are 0.
std::int64_t WeightsAt(const TableMargins& m, long double t, std::int64_t lo, std::int64_t hi,
                       std::vector<long double>& w) {
    w.assign(static_cast<std::size_t>(hi - lo + 1), 0);
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = ModeWithin(m, psi, lo, hi);
    w[static_cast<std::size_t>(mode - lo)] = 1;
    WalkFromMode(m, psi, mode, lo, hi,
                 [&](std::int64_t k, long double v) { w[static_cast<std::size_t>(k - lo)] = v; });
    return mode;
}

// The variance of a stratum at t over its window from lo to hi, walked as
// WeightsAt forms the weights, none kept.
long double VarianceOver(const TableMargins& m, long double t, std::int64_t lo, std::int64_t hi) {
    const long double psi = ExtendedExp(t);
    const std::int64_t mode = ModeWithin(m, psi, lo, hi);
    long double total = 1, first = 0, second = 0;
    WalkFromMode(m, psi, mode, lo, hi, [&](std::int64_t k, long double v) {
        const long double d = static_cast<long double>(k - mode);
        total = total + v, first = first + d * v, second = second + d * d * v;
    });
    const long double mean = first / total;
    return std::max(0.0L, second / total - mean * mean);
}

// The longest walk of SumRelativeTo: its weights keep a relative error
// below 2^20 roundings of 2^-64, under 6e-14.
constexpr std::int64_t LongestSumWalk = std::int64_t{1} << 20;

// The sum over x of a stratum's weights at psi = 1 relative to w(x0),
// walked from x0 out on each side until the rest of the side lies below
// RestShare of the sum so far. Each weight is the product of the exact
// integer ratios from x0, rounded once a step: some steps times 2^-64 at the
// far end of a walk. A walk longer than LongestSumWalk (from an x0 far from
// the bulk at psi = 1 of a stratum near 2^31) is too large.
ScaledReal SumRelativeTo(const TableMargins& m, std::int64_t x0) {
    constexpr long double Large = 0x1p8000L;
    long double sum = 1;
    std::int64_t exponent = 0;
    const auto side = [&]<int Step>() {
        long double v = std::ldexp(1.0L, static_cast<int>(-exponent));
        TableCells x(m, x0);
        for (std::int64_t k = x0; k != (Step > 0 ? m.hi : m.lo) && v > 0; k += Step) {
            if (std::abs(k - x0) >= LongestSumWalk)
                throw SumsTooLarge();
            const long double q = x.Ratio<Step>();
            v = v * q;
            sum = sum + v;
            x.Move<Step>();
            if (v > Large) {
                v = v / Large, sum = sum / Large;
                exponent += 8000;
            }
            if (q < 1 && v * q <= RestShare * (1 - q) * sum)
                break;
        }
    };
    side.template operator()<1>();
    side.template operator()<-1>();
    ScaledReal r;
    r.Times(sum);
    r.exponent += exponent;
    return r;
}

// How many weights at the start of w (or, reversed, at its end) lie below
// share of the largest in all, once each is tilted by e^(i delta), i its
// index: all of them at the tilt of the weights themselves (delta 0)
// compared directly, otherwise by their logarithms.
template <class Weights>
std::size_t NegligibleRun(const Weights& w, long double delta, long double share) {
    const std::size_t size = w.size();
    if (delta == 0) {
        const long double largest = *std::max_element(w.begin(), w.end());
        long double dropped = 0;
        std::size_t k = 0;
        while (k + 1 < size && (dropped = dropped + w[k]) <= share * largest)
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
        return NegligibleRun(tilted, 0, share);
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
    while (k + 1 < size && (dropped = dropped + std::exp2(logs[k] - largest)) <= share)
        ++k;
    return k;
}

// next[u - first] = the sum over j of in[u - j] w[j], for u from first to
// last (within 0 to size + width - 2); returns the products taken. Three
// sums at a time over the j they share, each weight and each input loaded
// once for all three (the three sums, the weight and the three inputs fill
// the x87 stack); the few j that only some of the three have are added one
// by one.
std::uint64_t ConvolveInto(const long double* in, std::size_t size, const long double* w,
                           std::size_t width, std::size_t first, std::size_t last,
                           long double* next) {
    const auto from = [&](std::size_t u) { return u + 1 > size ? u + 1 - size : 0; };
    const auto to = [&](std::size_t u) { return std::min(u, width - 1) + 1; };
    const auto partial = [&](std::size_t u, std::size_t lo, std::size_t hi) {
        long double sum = 0;
        for (std::size_t j = lo; j < hi; ++j)
            sum = sum + in[u - j] * w[j];
        return sum;
    };
    std::uint64_t products = 0;
    for (std::size_t u = first; u <= last; ++u)
        products += to(u) - from(u);
    next -= first;
    std::size_t u = first;
    for (; u + 2 <= last; u += 3) {
        const std::size_t lo = from(u + 2), hi = to(u);
        if (lo >= hi) {
            for (std::size_t v = u; v < u + 3; ++v)
                next[v] = partial(v, from(v), to(v));
            continue;
        }
        long double s0 = partial(u, from(u), lo), s1 = partial(u + 1, from(u + 1), lo), s2 = 0;
        long double a = in[u + 2 - lo], b = in[u + 1 - lo];
        for (std::size_t j = lo; j < hi; ++j) {
            const long double x = w[j], c = in[u - j];
            s2 = s2 + a * x;
            s1 = s1 + b * x;
            s0 = s0 + c * x;
            a = b, b = c;
        }
        next[u] = s0;
        next[u + 1] = s1 + partial(u + 1, hi, to(u + 1));
        next[u + 2] = s2 + partial(u + 2, hi, to(u + 2));
    }
    for (; u <= last; ++u)
        next[u] = partial(u, from(u), to(u));
    return products;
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

void ScaledReal::Times(long double x) {
    int e = 0;
    mantissa = std::frexp(mantissa * x, &e);
    exponent += e;
}

void ScaledReal::TimesExp(long double x) {
    while (std::fabs(x) > 700) {
        const long double part = x > 0 ? 700 : -700;
        Times(ExtendedExp(part));
        x = x - part;
    }
    Times(ExtendedExp(x));
}

long double ScaledReal::Log2() const {
    return std::log2(mantissa) + static_cast<long double>(exponent);
}

long double ScaledReal::Value() const {
    if (exponent < -20000)
        return 0;
    return std::ldexp(mantissa, static_cast<int>(std::min<std::int64_t>(exponent, 20000)));
}

namespace {

// The weights of c tilted to t, log2 w[i] + (t - tilt) (base + i) log2 e,
// less that of the largest, into logs; returns the largest's index. The
// binary exponents of the weights are taken apart exactly, so each
// difference keeps the precision of its own size.
std::size_t TiltedLogs(const std::vector<long double>& w, long double delta,
                       std::vector<long double>& logs) {
    const long double slope = delta / std::numbers::ln2_v<long double>;
    logs.resize(w.size());
    std::vector<int> exponents(w.size());
    std::size_t top = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!(w[i] > 0)) {
            logs[i] = -std::numeric_limits<long double>::infinity();
            continue;
        }
        logs[i] = std::log2(std::frexp(w[i], &exponents[i])) + static_cast<long double>(i) * slope;
        if (logs[top] == -std::numeric_limits<long double>::infinity() ||
            (logs[i] - logs[top]) + (exponents[i] - exponents[top]) > 0)
            top = i;
    }
    const long double topLog = logs[top];
    const int topExponent = exponents[top];
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i] > 0)
            logs[i] = static_cast<long double>(exponents[i] - topExponent) + (logs[i] - topLog);
    return top;
}

} // namespace

StrataConvolution::StrataConvolution(std::span<const StratumOfSum> strata,
                                     std::uint64_t mostProducts, std::stop_token stop)
    : ConditionalDistribution(SumOf(strata, [](const StratumOfSum& s) { return s.margins.lo; }),
                              SumOf(strata, [](const StratumOfSum& s) { return s.margins.hi; }),
                              SumOf(strata, [](const StratumOfSum& s) { return s.a; })),
      mostProducts_(mostProducts), stop_(stop) {
    for (const StratumOfSum& s : strata) {
        if (s.margins.lo < s.margins.hi) {
            strata_.push_back(s);
            tables_.emplace_back(s.margins, s.a);
        } else
            shift_ += s.margins.lo;
    }
}

std::pair<std::int64_t, std::int64_t>
StrataConvolution::WindowOf(std::size_t stratum, long double lowTilt, long double highTilt) const {
    // Windows move up with the tilt: the union of those from lowTilt to
    // highTilt runs from the first's lower end to the last's upper end.
    const TableMargins& m = strata_[stratum].margins;
    if (lowTilt == highTilt)
        return WindowAt(m, lowTilt, share_);
    const long double psiLow = ExtendedExp(lowTilt), psiHigh = ExtendedExp(highTilt);
    return {WindowEnd<-1>(m, ModeOf(m, psiLow), 1 / psiLow, share_),
            WindowEnd<1>(m, ModeOf(m, psiHigh), psiHigh, share_)};
}

namespace {

// Standard deviations each side of the mean where a normal weight falls to
// the share of its mode's.
long double CutAt(long double share) {
    return std::sqrt(-2 * std::log(share));
}

// The products of convolving K windows, each of the given width and
// variance at the tilt, one by one: the running convolution, once
// trimmed, spans the bulk of its partial sum to the share, cut standard
// deviations each side of its mean, and the shift of that mean over the
// span of tilts the windows reach (the span times its variance), never more
// than the windows' widths together.
template <class WidthAndVariance>
std::uint64_t ProductsOf(std::size_t strata, long double span, long double cut,
                         WidthAndVariance of) {
    long double products = 0, widths = 0, variance = 0, running = 1;
    for (std::size_t k = 0; k < strata; ++k) {
        const auto [width, v] = of(k);
        products += running * width;
        variance += v;
        widths += width;
        running = std::min(widths, 2 * cut * std::sqrt(variance) + span * variance + 2);
    }
    return products < 0x1p63L ? static_cast<std::uint64_t>(products)
                              : std::numeric_limits<std::uint64_t>::max();
}

} // namespace

void StrataConvolution::Reach(long double below, long double above, long double smallestShare) {
    below_ = below, above_ = above;
    smallestShare_ = smallestShare;
    // Each stratum's window leaves out below the share of its weight at any
    // tilt of the reach on each side, and each trim of the running
    // convolution below the share of it at each end: a sum there leaves out
    // at most 4K shares of the whole, SumsPrecision of a sum that holds
    // smallestShare of it.
    share_ = SumsPrecision * smallestShare /
             (4 * static_cast<long double>(std::max<std::size_t>(strata_.size(), 1)));
}

std::uint64_t StrataConvolution::ProductsAt(long double tilt) const {
    return ProductsOf(strata_.size(), below_ + above_, CutAt(share_), [&](std::size_t k) {
        const auto [lo, hi] = WindowOf(k, tilt - below_, tilt + above_);
        return std::pair{static_cast<long double>(hi - lo + 1),
                         VarianceOver(strata_[k].margins, tilt, lo, hi)};
    });
}

std::uint64_t StrataConvolution::ApproximateProductsAt(long double tilt) const {
    const long double cut = CutAt(share_);
    return ProductsOf(strata_.size(), below_ + above_, cut, [&](std::size_t k) {
        const TableMargins& m = strata_[k].margins;
        const FittedCell low = FittedCellAt(m, tilt - below_),
                         high = FittedCellAt(m, tilt + above_);
        const long double lo = std::max(static_cast<long double>(m.lo),
                                        std::floor(low.cell - cut * std::sqrt(low.variance)));
        const long double hi = std::min(static_cast<long double>(m.hi),
                                        std::ceil(high.cell + cut * std::sqrt(high.variance)));
        return std::pair{hi - lo + 1, FittedCellAt(m, tilt).variance};
    });
}

namespace {

// A stratum's probability of its own cell a from its sums, 0 below
// 2^-16000 (a cell that far out has no sum in the extended range).
long double CellProbability(const SplitMoments& s) {
    const long double p = s.at / s.Total();
    return p >= 0x1p-16000L ? p : 0;
}

} // namespace

const StrataConvolution::Convolved&
StrataConvolution::Convolve(long double tilt, long double low, long double high,
                            std::pair<std::int64_t, std::int64_t> kept) {
    Convolved c{tilt, low, high, shift_, shift_, {RunningScale}, {}};
    c.whole = kept.first <= Lowest() && kept.second >= Highest();
    std::vector<std::pair<std::int64_t, std::int64_t>> windows(strata_.size());
    // The lowest and highest values the strata after each can add: a value
    // of the running convolution below kept.first less the highest, or above
    // kept.second less the lowest, reaches no kept value of T, and the kept
    // ones are formed from the same products as without the cut.
    std::int64_t restLow = 0, restHigh = 0;
    for (std::size_t k = 0; k < strata_.size(); ++k) {
        windows[k] = WindowOf(k, low, high);
        restLow += windows[k].first, restHigh += windows[k].second;
    }
    std::int64_t runningExponent = 16000; // the weights are w 2^runningExponent
    for (std::size_t k = 0; k < strata_.size(); ++k) {
        if (stop_.stop_requested())
            throw SumsCancelled();
        const TableMargins& m = strata_[k].margins;
        const auto [lo, hi] = windows[k];
        restLow -= lo, restHigh -= hi;
        // A window wider than the stratum's weights at the tilt, which end
        // at StratumFloor some 150 standard deviations from its mode, would
        // hold the bulk of a tilt of its reach as zeros: beyond what one
        // convolution holds, and never allocated.
        const long double psi = ExtendedExp(tilt);
        const std::int64_t tiltMode = ModeOf(m, psi);
        if (lo < WindowEnd<-1>(m, tiltMode, 1 / psi, 0) || hi > WindowEnd<1>(m, tiltMode, psi, 0))
            throw SumsTooLarge();
        const std::int64_t mode = WeightsAt(m, tilt, lo, hi, stratum_);
        c.centre += mode;
        const ScaledReal sum = SumRelativeTo(m, mode);
        c.scale.Times(1 / sum.mantissa);
        c.scale.exponent -= sum.exponent;
        const auto first =
            std::find_if(stratum_.begin(), stratum_.end(), [](long double w) { return w > 0; });
        const auto last =
            std::find_if(stratum_.rbegin(), stratum_.rend(), [](long double w) { return w > 0; });
        const std::size_t skip = static_cast<std::size_t>(first - stratum_.begin());
        const std::size_t width =
            stratum_.size() - skip - static_cast<std::size_t>(last - stratum_.rbegin());
        std::vector<long double>& weights = c.w;
        // The values of the convolution so far that can reach a kept one.
        const std::int64_t base = c.base + lo + static_cast<std::int64_t>(skip);
        const std::int64_t total = static_cast<std::int64_t>(weights.size() + width) - 1;
        const std::int64_t reachFirst =
            std::clamp(kept.first - restHigh - base, std::int64_t{0}, total - 1);
        const std::int64_t reachLast =
            std::clamp(kept.second - restLow - base, reachFirst, total - 1);
        next_.resize(static_cast<std::size_t>(reachLast - reachFirst + 1));
        products_ += ConvolveInto(weights.data(), weights.size(), stratum_.data() + skip, width,
                                  static_cast<std::size_t>(reachFirst),
                                  static_cast<std::size_t>(reachLast), next_.data());
        if (products_ > mostProducts_)
            throw SumsTooLarge();
        c.base = base + reachFirst;
        // Back to the running scale, exactly (a power of two), then the
        // negligible ends dropped.
        int exponent = 0;
        std::frexp(*std::max_element(next_.begin(), next_.end()), &exponent);
        const long double toScale = std::ldexp(1.0L, 16001 - exponent);
        for (long double& x : next_)
            x = x * toScale;
        runningExponent += 16001 - exponent;
        const std::size_t front = NegligibleRun(next_, low - tilt, share_);
        const std::size_t back =
            NegligibleRun(Reversed<std::vector<long double>>{next_}, tilt - high, share_);
        weights.assign(next_.begin() + static_cast<std::ptrdiff_t>(front),
                       next_.end() -
                           static_cast<std::ptrdiff_t>(std::min(back, next_.size() - front - 1)));
        c.base += static_cast<std::int64_t>(front);
    }
    c.scale.exponent -= runningExponent;
    const std::int64_t anchorIndex = Anchor() - c.base;
    if (c.whole && anchorIndex >= 0 && anchorIndex < static_cast<std::int64_t>(c.w.size())) {
        long double total = 0;
        for (const long double x : c.w)
            total = total + x;
        c.anchorLog2 = std::log2(c.w[static_cast<std::size_t>(anchorIndex)] / total);
        c.anchored = c.anchorLog2 >= std::log2(smallestShare_);
        for (std::size_t k = 0; k < tables_.size() && c.anchored; ++k) {
            const long double p = CellProbability(tables_[k].MomentsAt(tilt, SumsUse::Moments));
            c.anchored = p > 0;
            c.strataLog2 = c.strataLog2 + std::log2(p);
        }
    }
    convolved_.push_back(std::move(c));
    ++paths_.walked;
    return convolved_.back();
}

std::pair<std::int64_t, std::int64_t> StrataConvolution::BeyondMeanAt(long double tilt,
                                                                      int side) const {
    // The mean and variance of T at tilt from the strata's fitted cells
    // (within a unit of the exact mean for strata of some hundreds), and a
    // margin of two standard deviations and four units past it.
    long double mean = static_cast<long double>(shift_), variance = 0;
    for (const StratumOfSum& s : strata_) {
        const FittedCell f = FittedCellAt(s.margins, tilt);
        mean += f.cell, variance += f.variance;
    }
    const long double margin = 2 * std::sqrt(variance) + 4;
    if (side > 0)
        return {static_cast<std::int64_t>(std::floor(mean - margin)), Highest()};
    return {Lowest(), static_cast<std::int64_t>(std::ceil(mean + margin))};
}

const StrataConvolution::Convolved& StrataConvolution::ConvolvedAt(long double t) {
    for (const Convolved& c : convolved_)
        if (c.Holds(t))
            return c;
    return Convolve(t, t - below_, t + above_);
}

bool StrataConvolution::StrataCellsHeldAt(long double t) {
    return std::all_of(tables_.begin(), tables_.end(), [&](TableDistribution& X) {
        return CellProbability(X.MomentsAt(t, SumsUse::Moments)) > 0;
    });
}

std::optional<SplitMoments> StrataConvolution::FromStrataAt(const Convolved& c, long double t) {
    // The tail beyond the anchor away from the bulk at t, from the weights
    // of c tilted to t: every weight c leaves out, at most 4K shares of the
    // whole at its tilt (Reach), tilts by at most its factor at the anchor
    // there, and the anchor holds at least the smallest share, so the tail
    // keeps SumsPrecision of itself at any t on that side of c's tilt. The
    // whole at t, over the anchor's probability, from the strata: the
    // probability of T = anchor moves with t as the product of the strata's
    // of their own cells a, P_t(T = a) = P_c(T = a) prod_k P_t(a_k) /
    // P_c(a_k); the moments of the whole are the sums of the strata's
    // cumulants, and the side toward the bulk the whole less the tail.
    const int side = t <= c.tilt ? 1 : -1;
    const std::int64_t anchor = Anchor();
    long double logAt = c.anchorLog2 - c.strataLog2, mean = 0, variance = 0, third = 0;
    bool cubesKnown = true;
    for (TableDistribution& X : tables_) {
        const SplitMoments& s = X.MomentsAt(t, SumsUse::Moments);
        const long double p = CellProbability(s);
        if (!(p > 0))
            return std::nullopt;
        logAt = logAt + std::log2(p);
        const Derivatives m = MeanExcessOf(s);
        mean = mean + m.value, variance = variance + m.slope, third = third + m.curvature;
        cubesKnown = cubesKnown && s.cubesKnown;
    }
    const long double at = std::exp2(std::min(logAt, 0.0L));
    const std::size_t a = static_cast<std::size_t>(anchor - c.base);
    const long double step = ExtendedExp(side * (t - c.tilt)), start = 1 / c.w[a];
    long double sum = 0, first = 0, second = 0, cubes = 0, h = 1, factor = 1;
    const std::int64_t size = static_cast<std::int64_t>(c.w.size());
    for (std::int64_t i = anchor - c.base + side; i >= 0 && i < size; i += side) {
        factor = factor * step;
        const long double v = c.w[static_cast<std::size_t>(i)] * start * factor, q = v / h;
        const long double d = static_cast<long double>(i - (anchor - c.base));
        sum = sum + v, first = first + d * v, second = second + d * d * v;
        cubes = cubes + d * d * d * v;
        h = v;
        if (q < 1 && v * q <= RestShare * (1 - q) * (1 + sum))
            break;
    }
    SplitMoments s;
    s.at = at;
    s.cubesKnown = cubesKnown;
    s.farthest = static_cast<long double>(std::max(anchor - Lowest(), Highest() - anchor));
    const long double squares = variance + mean * mean,
                      allCubes = third + 3 * mean * variance + mean * mean * mean;
    long double& tail = side > 0 ? s.above : s.below;
    long double& rest = side > 0 ? s.below : s.above;
    tail = sum * at;
    rest = std::max(0.0L, (1 - at) - tail);
    long double& tailExcess = side > 0 ? s.excessAbove : s.excessBelow;
    long double& tailSquares = side > 0 ? s.squaresAbove : s.squaresBelow;
    long double& tailCubes = side > 0 ? s.cubesAbove : s.cubesBelow;
    tailExcess = first * at, tailSquares = second * at, tailCubes = cubes * at;
    (side > 0 ? s.excessBelow : s.excessAbove) = mean - tailExcess;
    (side > 0 ? s.squaresBelow : s.squaresAbove) = squares - tailSquares;
    (side > 0 ? s.cubesBelow : s.cubesAbove) = allCubes - tailCubes;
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
    if (std::none_of(convolved_.begin(), convolved_.end(),
                     [&](const Convolved& c) { return c.Holds(t); }))
        for (const Convolved& c : convolved_)
            if (c.anchored)
                if (const auto s = FromStrataAt(c, t)) {
                    ++paths_.cached;
                    last_ = {true, t, *s};
                    return last_.sums;
                }
    const Convolved& c = ConvolvedAt(t);
    ++paths_.cached;
    // The weights tilted again, over the largest of them: from its index
    // outward by the factor of a step, until the rest of each side, below
    // h q / (1 - q) after a weight h of next ratio q < 1 (the tilted
    // weights are log-concave too), lies below RestShare of the largest.
    const std::vector<long double>& w = c.w;
    const long double step = ExtendedExp(t - c.tilt);
    std::size_t top = 0;
    while (top + 1 < w.size() && w[top + 1] * step > w[top])
        ++top;
    SplitMoments s;
    s.cubesKnown = true;
    const std::int64_t anchor = Anchor();
    const auto add = [&](std::size_t i, long double h) {
        const std::int64_t u = c.base + static_cast<std::int64_t>(i);
        const long double d = static_cast<long double>(u - anchor);
        const long double du = d * h, d2u = d * du;
        if (u < anchor) {
            s.below = s.below + h;
            s.excessBelow = s.excessBelow + du;
            s.squaresBelow = s.squaresBelow + d2u;
            s.cubesBelow = s.cubesBelow + d * d2u;
        } else if (u > anchor) {
            s.above = s.above + h;
            s.excessAbove = s.excessAbove + du;
            s.squaresAbove = s.squaresAbove + d2u;
            s.cubesAbove = s.cubesAbove + d * d2u;
        } else {
            s.at = h;
        }
        s.farthest = std::max(s.farthest, std::fabs(d));
    };
    const long double start = 1 / w[top];
    add(top, 1);
    long double h = 1, factor = start;
    for (std::size_t i = top + 1; i < w.size(); ++i) {
        factor = factor * step;
        const long double next = w[i] * factor, q = next / h;
        add(i, next);
        h = next;
        if (q < 1 && next * q <= RestShare * (1 - q))
            break;
    }
    h = 1, factor = start;
    for (std::size_t i = top; i-- > 0;) {
        factor = factor / step;
        const long double next = w[i] * factor, q = next / h;
        add(i, next);
        h = next;
        if (q < 1 && next * q <= RestShare * (1 - q))
            break;
    }
    last_ = {true, t, s};
    return last_.sums;
}

std::optional<StrataConvolution::TestAtOne> StrataConvolution::AtOne(long double anchorTilt,
                                                                     long double mirror) {
    last_.done = false;
    const std::int64_t anchor = Anchor();
    // The whole test from one convolution whose reach holds psi = 1: each
    // end of its window, short of the end of the range, must lie in the tie
    // region with the rest beyond it, by the ratio of its last two weights
    // (the convolution of log-concave weights is log-concave), negligible
    // beside the anchor's weight.
    const auto whole = [&](const Convolved& c) -> std::optional<TestAtOne> {
        const std::size_t top = TiltedLogs(c.w, -c.tilt, tilted_);
        (void)top;
        const auto at = [&](std::int64_t u) {
            const std::int64_t i = u - c.base;
            return i >= 0 && i < static_cast<std::int64_t>(tilted_.size())
                       ? std::exp2(tilted_[static_cast<std::size_t>(i)])
                       : 0.0L;
        };
        const long double atAnchor = at(anchor), limit = atAnchor * FisherTieMargin;
        const std::int64_t first = c.base,
                           last = c.base + static_cast<std::int64_t>(tilted_.size()) - 1;
        const auto endCovered = [&](std::int64_t end, std::int64_t inner, bool atRangeEnd) {
            if (atRangeEnd || atAnchor == 0)
                return true;
            const long double w = at(end), r = at(inner) > 0 ? w / at(inner) : 1;
            return w <= limit && r < 1 && w * r <= SumsPrecision * atAnchor * (1 - r);
        };
        if (tilted_.size() < 2 || !endCovered(first, first + 1, first == Lowest()) ||
            !endCovered(last, last - 1, last == Highest()))
            return std::nullopt;
        long double below = 0, above = 0, twoSided = 0;
        for (std::int64_t u = first; u <= last; ++u) {
            const long double w = at(u);
            if (u < anchor)
                below = below + w;
            else if (u > anchor)
                above = above + w;
            if (w <= limit)
                twoSided = twoSided + w;
        }
        const long double total = (below + atAnchor) + above;
        return TestAtOne{(below + atAnchor) / total, (atAnchor + above) / total, twoSided / total};
    };
    ConvolvedAt(anchorTilt);
    for (const Convolved& c : convolved_)
        if (c.Holds(0))
            if (const auto test = whole(c))
                return test;

    // Far from psi = 1, by the probabilities themselves, P_1(T = u) over
    // P_1(T = anchor): the anchor's tail, beyond it from the bulk, and the
    // values on the bulk's side of it that tie with it from the
    // convolution at the anchor's tilt; the other side from the one at the
    // mirror's, past the value where the probabilities pass the anchor's.
    const auto probability = [&](const Convolved& c, std::int64_t u) {
        ScaledReal p = c.scale;
        p.Times(c.w[static_cast<std::size_t>(u - c.base)]);
        p.TimesExp(-c.tilt * static_cast<long double>(u - c.centre));
        return p;
    };
    const auto whenFar = [&]() -> std::optional<TestAtOne> {
        const Convolved& near = ConvolvedAt(anchorTilt);
        const int side = anchorTilt > 0 ? 1 : -1; // where the anchor lies from the bulk
        const std::int64_t first = near.base,
                           last = near.base + static_cast<std::int64_t>(near.w.size()) - 1;
        if (anchor <= first || anchor >= last || anchorTilt == 0)
            return std::nullopt;
        const ScaledReal atAnchor = probability(near, anchor);
        const std::size_t top = TiltedLogs(near.w, -near.tilt, tilted_);
        const long double anchorLog = tilted_[static_cast<std::size_t>(anchor - near.base)];
        const auto relative = [&](std::int64_t u) {
            return std::exp2(tilted_[static_cast<std::size_t>(u - near.base)] - anchorLog);
        };
        // At psi = 1 the weights rise from the anchor toward the bulk: the
        // largest of the window must lie on the bulk's side of the anchor.
        const std::int64_t largest = first + static_cast<std::int64_t>(top);
        if (side > 0 ? largest >= anchor : largest <= anchor)
            return std::nullopt;
        long double tail = 0;
        const std::int64_t outer = side > 0 ? last : first;
        for (std::int64_t u = anchor;; u += side) {
            tail = tail + relative(u);
            if (u == outer)
                break;
        }
        const bool outerAtEnd = outer == (side > 0 ? Highest() : Lowest());
        const long double outerRatio = relative(outer) / relative(outer - side);
        if (!outerAtEnd &&
            !(outerRatio < 1 && relative(outer) * outerRatio <= SumsPrecision * (1 - outerRatio)))
            return std::nullopt;
        long double ties = 0;
        const std::int64_t inner = side > 0 ? first : last;
        for (std::int64_t u = anchor - side; relative(u) <= FisherTieMargin; u -= side) {
            if (u == inner)
                return std::nullopt;
            ties = ties + relative(u);
        }
        ScaledReal anchorTail = atAnchor;
        anchorTail.Times(tail);
        if (anchorTail.Log2() > -2)
            return std::nullopt;
        // The far end's probability, the product of the strata's at theirs:
        // above the anchor's (1 + 1e-10), no value of the far side counts.
        ScaledReal atEnd;
        for (const StratumOfSum& s : strata_) {
            const ScaledReal sum = SumRelativeTo(s.margins, side > 0 ? s.margins.lo : s.margins.hi);
            atEnd.Times(1 / sum.mantissa);
            atEnd.exponent -= sum.exponent;
        }
        long double far = 0;
        if (atEnd.Log2() - atAnchor.Log2() <= std::log2(FisherTieMargin)) {
            // The far side needs the window of the mirror's tilt alone: its
            // ends are checked below.
            bool shortOfMirror = false;
            const auto farSum = [&](const Convolved& other) -> std::optional<long double> {
                const std::int64_t otherFirst = other.base,
                                   otherLast =
                                       other.base + static_cast<std::int64_t>(other.w.size()) - 1;
                const std::size_t otherTop = TiltedLogs(other.w, -other.tilt, tilted_);
                const std::int64_t reference = other.base + static_cast<std::int64_t>(otherTop);
                const long double offset = probability(other, reference).Log2() - atAnchor.Log2();
                const auto otherRelative = [&](std::int64_t u) {
                    return std::exp2(tilted_[static_cast<std::size_t>(u - other.base)] + offset);
                };
                // From the far end of the window toward the bulk, until the
                // probabilities pass the anchor's.
                const std::int64_t otherOuter = side > 0 ? otherFirst : otherLast;
                const std::int64_t otherInner = side > 0 ? otherLast : otherFirst;
                const bool otherAtEnd = otherOuter == (side > 0 ? Lowest() : Highest());
                const long double r = otherRelative(otherOuter);
                const long double q = r / otherRelative(otherOuter + side);
                if (r > FisherTieMargin ||
                    (!otherAtEnd && !(q < 1 && r * q <= SumsPrecision * (1 - q))))
                    return std::nullopt;
                long double beyond = 0;
                for (std::int64_t u = otherOuter;; u += side) {
                    const long double v = otherRelative(u);
                    if (v > FisherTieMargin)
                        break;
                    if (u == otherInner) {
                        shortOfMirror = true;
                        return std::nullopt;
                    }
                    beyond = beyond + v;
                }
                return beyond;
            };
            // The values beyond the mirror alone, from the window of its
            // tilt kept to a margin past its mean; should the probabilities
            // not pass the anchor's within it, the whole window.
            const auto held = std::find_if(convolved_.begin(), convolved_.end(),
                                           [&](const Convolved& c) { return c.Holds(mirror); });
            std::optional<long double> sum;
            if (held != convolved_.end()) {
                sum = farSum(*held);
            } else {
                sum = farSum(Convolve(mirror, mirror, mirror, BeyondMeanAt(mirror, -side)));
                if (!sum && shortOfMirror)
                    sum = farSum(Convolve(mirror, mirror, mirror));
            }
            if (!sum)
                return std::nullopt;
            far = *sum;
        }
        ScaledReal twoSided = atAnchor;
        twoSided.Times((tail + ties) + far);
        const long double anchorSide = anchorTail.Value(), p = atAnchor.Value();
        const long double otherSide = (1 - anchorSide) + p;
        return side > 0 ? TestAtOne{otherSide, anchorSide, twoSided.Value()}
                        : TestAtOne{anchorSide, otherSide, twoSided.Value()};
    };
    if (const auto test = whenFar())
        return test;
    const Convolved& atOne =
        Convolve(0, std::min({0.0L, anchorTilt, mirror}), std::max({0.0L, anchorTilt, mirror}));
    return whole(atOne);
}
