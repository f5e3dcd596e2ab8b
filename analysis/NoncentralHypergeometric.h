#pragma once

#include "analysis/FisherProbabilities.h"

#include <cstdint>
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
struct WindowSides {
    std::int64_t mode = 0;
    std::vector<long double> up;   // w(mode), w(mode + 1), ...
    std::vector<long double> down; // w(mode - 1), w(mode - 2), ...
};

// Walks the window into sides, reusing its storage.
void WalkWindow(const FisherMargins& m, long double t, std::int64_t anchor, WindowSides& sides);

// The window as one run of weights from its lowest i.
struct NoncentralWeights {
    std::int64_t first = 0;           // cell a of weights.front()
    std::vector<long double> weights; // w(first), w(first + 1), ...
};

NoncentralWeights WindowedWeights(const FisherMargins& m, long double t, std::int64_t anchor);

// The window's weights split at the anchor a, each part summed from its
// outer end inward, with the first two moments about a that the derivatives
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

AnchorSums SumAround(const WindowSides& sides, std::int64_t a);
