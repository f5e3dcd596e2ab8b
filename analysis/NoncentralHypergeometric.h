#pragma once

#include "analysis/FisherProbabilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// Fisher's noncentral hypergeometric distribution of cell a given the margins
// of the table: weights w(i) = C(a + c, i) C(b + d, a + b - i) psi^i with
// psi = e^t (t = 0 is the ordinary hypergeometric distribution), for i from
// lo to hi.
//
// Only the window of i that decides the results at extended precision is
// formed: from the mode, whose weight is 1, outward by the ratios of
// consecutive weights, at least as far as the anchor, then until the rest of
// each side can no longer amount to 2^-70 of the smaller of 1 and w(anchor).
// Weights below the normal extended range end the window: such a weight, and
// every probability made of them alone, is 0. An anchor so far from the mode
// that its weight lies below that range leaves the mode alone in the window.
namespace noncentral_detail {

constexpr long double Negligible = 0x1p-70L;
constexpr long double Smallest = std::numeric_limits<long double>::min();

// The first i whose successor weighs no more (the ratio of consecutive
// weights falls with i).
std::int64_t Mode(const FisherMargins& m, long double psi);

// True when w(anchor) / w(mode) lies below the extended range for certain,
// checked without walking the millions of steps to it.
bool BeyondRange(const FisherMargins& m, long double t, std::int64_t anchor, std::int64_t mode);

// The weights on one side of the mode (Step +1 or -1) in walking order, each
// as visit(i, w(i)): at least as far as reach, then until the rest of the side
// stays below Negligible * reference, where the reference drops to w(reach)
// once that is passed. Ratios fall away from the mode, so the rest after a
// weight w with next ratio q < 1 is below w q / (1 - q). Returns w(reach), or
// 0 when the walk ended before it.
template <int Step, class Visit>
long double WalkSide(const FisherMargins& m, std::int64_t mode, long double psi, std::int64_t reach,
                     long double reference, Visit& visit) {
    // The cells of the current table; every product of two of them is below
    // 2^64 and so exact in the 64-bit significand.
    long double i = static_cast<long double>(mode);
    long double b = static_cast<long double>(m.row1 - mode);
    long double c = static_cast<long double>(m.column1 - mode);
    long double d = static_cast<long double>(m.n - m.row1 - m.column1 + mode);
    long double w = 1, atReach = mode == reach ? 1 : 0;
    for (std::int64_t k = mode; k != (Step > 0 ? m.hi : m.lo); k += Step) {
        const long double q =
            (Step > 0 ? (b * c) / ((i + 1) * (d + 1)) : (i * d) / ((b + 1) * (c + 1))) * psi;
        const long double next = w * q;
        if (next < Smallest)
            break;
        const bool reached = Step > 0 ? k >= reach : k <= reach;
        if (reached && q < 1 && next <= Negligible * reference * (1 - q))
            break;
        w = next;
        i = i + Step;
        b = b - Step;
        c = c - Step;
        d = d + Step;
        visit(k + Step, w);
        if (k + Step == reach) {
            atReach = w;
            reference = std::min(reference, w);
        }
    }
    return atReach;
}

} // namespace noncentral_detail

// Calls visit(i, w(i)) for every i of the window: the mode first, with
// weight 1, then the anchor's side outward from the mode, then the other side.
template <class Visit>
void VisitWindow(const FisherMargins& m, long double t, std::int64_t anchor, Visit&& visit) {
    using namespace noncentral_detail;
    const long double psi = std::exp(t);
    const std::int64_t mode = Mode(m, psi);
    visit(mode, 1.0L);
    if (BeyondRange(m, t, anchor, mode))
        return;
    // The anchor's side first: the other side's stopping rule needs w(anchor).
    if (anchor >= mode) {
        const long double atAnchor = WalkSide<1>(m, mode, psi, anchor, 1, visit);
        WalkSide<-1>(m, mode, 1 / psi, mode, atAnchor > 0 ? std::min(atAnchor, 1.0L) : 1, visit);
    } else {
        const long double atAnchor = WalkSide<-1>(m, mode, 1 / psi, anchor, 1, visit);
        WalkSide<1>(m, mode, psi, mode, atAnchor > 0 ? std::min(atAnchor, 1.0L) : 1, visit);
    }
}

struct NoncentralWeights {
    std::int64_t first = 0;           // cell a of weights.front()
    std::vector<long double> weights; // w(first), w(first + 1), ...

    std::int64_t Last() const { return first + static_cast<std::int64_t>(weights.size()) - 1; }
    long double At(std::int64_t i) const {
        return i < first || i > Last() ? 0 : weights[i - first];
    }
};

NoncentralWeights WindowedWeights(const FisherMargins& m, long double t, std::int64_t anchor);

// The window's weights at psi = e^t split at the anchor a, each part summed
// in walking order, with the first two moments about a that the derivatives
// in t need.
struct AnchorSums {
    long double below = 0;       // sum of w(i), i < a
    long double at = 0;          // w(a)
    long double above = 0;       // sum of w(i), i > a
    long double excessBelow = 0; // sum of (i - a) w(i), i < a (not positive)
    long double excessAbove = 0; // sum of (i - a) w(i), i > a
    long double squares = 0;     // sum of (i - a)^2 w(i)

    long double Total() const { return (below + at) + above; }
    // E[X] - a, formed as one sum of (i - a) w(i) without cancelling a.
    long double Excess() const { return (excessBelow + excessAbove) / Total(); }
};

AnchorSums SumAround(const FisherMargins& m, long double t, std::int64_t a);
