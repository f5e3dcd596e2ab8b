#include "analysis/power/ColumnRejections.h"

#include "analysis/conditional/TieMargin.h"
#include "analysis/numeric/ChiSquare.h"

#include <algorithm>
#include <cmath>

namespace {

long double Real(std::int64_t x) {
    return static_cast<long double>(x);
}

// The rest of a side past a weight w whose ratios to its successors fall from
// r on is below w r / (1 - r).
bool RestBelow(long double w, long double r, long double bound) {
    return r < 1 && w * r < bound * (1 - r);
}

// The last x of lo ... hi - 1 where holds(x), for a holds(x) that is true
// up to a point and false after it, with holds(lo) and !holds(hi) taken as
// given: a search that gallops out from the guess, then bisects. It finds
// what a bisection of the whole range finds, in a few steps when the guess
// is near.
template <class Holds>
std::int64_t LastHolding(std::int64_t lo, std::int64_t hi, std::int64_t guess, Holds holds) {
    if (hi - lo > 1) {
        guess = std::clamp(guess, lo + 1, hi - 1);
        if (holds(guess)) {
            lo = guess;
            for (std::int64_t step = 1; lo + step < hi; step *= 2) {
                if (!holds(lo + step)) {
                    hi = lo + step;
                    break;
                }
                lo = lo + step;
            }
        } else {
            hi = guess;
            for (std::int64_t step = 1; hi - step > lo; step *= 2) {
                if (holds(hi - step)) {
                    lo = hi - step;
                    break;
                }
                hi = hi - step;
            }
        }
    }
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

// The largest i of first ... last that rejects, where the tables that
// reject are those up to a cut; first - 1 when none does.
template <class Rejects>
std::int64_t LowerCut(std::int64_t first, std::int64_t last, std::int64_t guess, Rejects rejects) {
    return LastHolding(first - 1, last + 1, guess, rejects);
}

// The smallest i of first ... last that rejects, where the tables that
// reject are those from a cut on; last + 1 when none does.
template <class Rejects>
std::int64_t UpperCut(std::int64_t first, std::int64_t last, std::int64_t guess, Rejects rejects) {
    return LastHolding(first - 1, last + 1, guess - 1,
                       [&](std::int64_t i) { return !rejects(i); }) +
           1;
}

} // namespace

void HypergeometricWindow::Walk(std::int64_t n1, std::int64_t n2, std::int64_t s,
                                long double alpha) {
    n1_ = n1;
    n2_ = n2;
    s_ = s;
    const std::int64_t lo = std::max<std::int64_t>(0, s - n2), hi = std::min(n1, s);
    mode_ = std::clamp((n1 + 1) * (s + 1) / (n1 + n2 + 2), lo, hi);
    const long double bound = bound_ = std::max(alpha * 0x1p-70L, 0x1p-16000L);

    std::vector<long double>& below = scratch_;
    below.clear();
    long double w = 1;
    for (std::int64_t k = mode_; k > lo; --k) {
        const long double r = Real(k * (n2 - s + k)) / Real((n1 - k + 1) * (s - k + 1));
        if (RestBelow(w, r, bound))
            break;
        w = w * r;
        below.push_back(w);
    }
    first_ = mode_ - static_cast<std::int64_t>(below.size());
    weight_.assign(below.rbegin(), below.rend());
    weight_.push_back(1);
    w = 1;
    for (std::int64_t k = mode_; k < hi; ++k) {
        const long double r = Real((n1 - k) * (s - k)) / Real((k + 1) * (n2 - s + k + 1));
        if (RestBelow(w, r, bound))
            break;
        w = w * r;
        weight_.push_back(w);
    }
    Sum();
}

void HypergeometricWindow::Advance() {
    const std::int64_t n = n1_ + n2_;
    const long double share = 1 / Real(n - s_);
    const std::size_t size = weight_.size();
    std::vector<long double>& next = scratch_;
    next.resize(size + 1);
    // The factors n2 - s + i and n1 - i + 1, counted along.
    long double staying = Real(n2_ - s_ + first_), moving = Real(n1_ - first_);
    next[0] = weight_[0] * staying * share;
    for (std::size_t k = 1; k < size; ++k) {
        staying = staying + 1;
        next[k] = (weight_[k] * staying + weight_[k - 1] * moving) * share;
        moving = moving - 1;
    }
    next[size] = weight_[size - 1] * moving * share;
    ++s_;
    const long double floor = bound_ * 0x1p-4L;
    std::size_t begin = 0, end = next.size();
    while (end - begin > 1 && next[begin] < floor)
        ++begin;
    while (end - begin > 1 && next[end - 1] < floor)
        --end;
    first_ += static_cast<std::int64_t>(begin);
    next.resize(end);
    next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(begin));
    weight_.swap(next);
    mode_ = std::clamp((n1_ + 1) * (s_ + 1) / (n + 2), first_, Last());
    Sum();
}

void HypergeometricWindow::Sum() {
    // Each side's running sum starts from the small weights of its end.
    const std::size_t size = weight_.size(), mode = static_cast<std::size_t>(mode_ - first_);
    tail_.resize(size);
    long double sum = 0;
    for (std::size_t k = 0; k <= mode; ++k)
        tail_[k] = sum = sum + weight_[k];
    long double above = 0;
    for (std::size_t k = size; k-- > mode + 1;)
        tail_[k] = above = above + weight_[k];
    total_ = sum + above;
}

// The sums of the other side follow from the total: they hold the mode, at
// least a share of about 1 / size of it.
long double HypergeometricWindow::SumUpTo(std::size_t k) const {
    const std::size_t mode = static_cast<std::size_t>(mode_ - first_);
    if (k <= mode)
        return tail_[k];
    return k + 1 < tail_.size() ? total_ - tail_[k + 1] : total_;
}

long double HypergeometricWindow::SumFrom(std::size_t k) const {
    const std::size_t mode = static_cast<std::size_t>(mode_ - first_);
    if (k > mode)
        return tail_[k];
    return k > 0 ? total_ - tail_[k - 1] : total_;
}

long double HypergeometricWindow::AtMost(std::int64_t i) const {
    if (i < first_)
        return 0;
    if (i > Last())
        return 1;
    return SumUpTo(static_cast<std::size_t>(i - first_)) / total_;
}

long double HypergeometricWindow::AtLeast(std::int64_t i) const {
    if (i < first_)
        return 1;
    if (i > Last())
        return 0;
    return SumFrom(static_cast<std::size_t>(i - first_)) / total_;
}

long double HypergeometricWindow::At(std::int64_t i) const {
    if (i < first_ || i > Last())
        return 0;
    return weight_[static_cast<std::size_t>(i - first_)] / total_;
}

long double HypergeometricWindow::TwoSided(std::int64_t i) const {
    if (i < first_ || i > Last())
        return 0;
    const long double limit = weight_[static_cast<std::size_t>(i - first_)] * FisherTieMargin;
    const auto modeEnd = weight_.begin() + (mode_ - first_) + 1;
    // Up to the mode the weights rise, after it they fall.
    const auto leftEnd = std::upper_bound(weight_.begin(), modeEnd, limit);
    const auto rightBegin =
        std::partition_point(modeEnd, weight_.end(), [limit](long double x) { return x > limit; });
    long double sum = 0;
    if (leftEnd != weight_.begin())
        sum = tail_[static_cast<std::size_t>(leftEnd - weight_.begin() - 1)];
    if (rightBegin != weight_.end())
        sum = sum + tail_[static_cast<std::size_t>(rightBegin - weight_.begin())];
    return std::min<long double>(1, sum / total_);
}

ColumnRejections::ColumnRejections(PowerTest test, std::int64_t n1, std::int64_t n2,
                                   long double alpha)
    : test_(test), n1_(n1), n2_(n2), alpha_(alpha) {}

RejectedTails ColumnRejections::For(std::int64_t s, std::int64_t first, std::int64_t last) {
    const long double alpha = alpha_;
    RejectedTails none{first - 1, last + 1};
    if (test_ == PowerTest::ChiSquare || test_ == PowerTest::Yates) {
        const std::int64_t n = n1_ + n2_;
        if (s == 0 || s == n)
            return none; // a zero column total: no statistic
        // n / (n1 n2 m1 m2), divided in the order of the table analysis.
        long double q = Real(n);
        for (const std::int64_t total : {n1_, n2_, s, n - s})
            q = q / Real(total);
        const bool yates = test_ == PowerTest::Yates;
        const auto rejects = [&](std::int64_t i) {
            const long double a = Real(i), b = Real(n1_ - i), c = Real(s - i),
                              d = Real(n2_ - s + i);
            long double difference = a * d - b * c;
            if (yates)
                difference = std::max<long double>(0, std::fabs(difference) - Real(n) / 2);
            const long double x = (difference * difference) * q;
            return x != 0 && ChiSquareUpper(1, x) <= alpha;
        };
        // ad - bc = i n - n1 s: at most 0 up to floor(n1 s / n), at least 0
        // from its ceiling on.
        const std::int64_t centreFloor = n1_ * s / n;
        const std::int64_t centreCeiling = centreFloor + (centreFloor * n != n1_ * s);
        return Remember({LowerCut(first, std::min(last, centreFloor), lower_, rejects),
                         UpperCut(std::max(first, centreCeiling), last, upper_, rejects)});
    }

    if (window_.Holds(n1_, n2_, s - 1))
        window_.Advance();
    else
        window_.Walk(n1_, n2_, s, alpha);
    const HypergeometricWindow& w = window_;
    switch (test_) {
    case PowerTest::Fisher: {
        const std::int64_t mode = w.Mode();
        const auto rejects = [&](std::int64_t i) { return w.TwoSided(i) <= alpha; };
        return Remember({LowerCut(first, std::min(last, mode), lower_, rejects),
                         UpperCut(std::max(first, mode), last, upper_, rejects)});
    }
    case PowerTest::FisherGreater:
        none.upper =
            UpperCut(first, last, upper_, [&](std::int64_t i) { return w.AtLeast(i) <= alpha; });
        return Remember(none);
    case PowerTest::FisherLess:
        none.lower =
            LowerCut(first, last, lower_, [&](std::int64_t i) { return w.AtMost(i) <= alpha; });
        return Remember(none);
    case PowerTest::MidP:
        // min(1, 2 min(lower, upper)) <= alpha < 1 when either doubled
        // one-sided mid-p is.
        return Remember(
            {LowerCut(first, last, lower_,
                      [&](std::int64_t i) { return 2 * (w.AtMost(i - 1) + w.At(i) / 2) <= alpha; }),
             UpperCut(first, last, upper_, [&](std::int64_t i) {
                 return 2 * (w.AtLeast(i + 1) + w.At(i) / 2) <= alpha;
             })});
    default:
        return none;
    }
}

RejectedTails ColumnRejections::Remember(RejectedTails tails) {
    lower_ = tails.lower;
    upper_ = tails.upper;
    return tails;
}
