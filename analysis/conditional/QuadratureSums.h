#pragma once

#include "analysis/conditional/WindowWalk.h"
#include "analysis/fisher/FisherProbabilities.h"

#include <cstdint>
#include <optional>

// The sums of a wide distribution of cell a (standard deviation from 128 on,
// or from 64 on with the anchor 64 of them from the mode) without a pass per
// weight: the weights, as a smooth function of a real
// cell, are integrated by Gauss-Legendre quadrature over panels of up to two
// standard deviations, and the Euler-Maclaurin formula turns the integrals
// from the anchor outward into the sums over the whole cells. Each sum comes
// out within about 2^-70 of its value, as the window's do. Nothing when the
// distribution is narrower, or the anchor's weight lies so far from the mode
// that the window would hold the mode alone: the walk decides those.
//
// The weights keep the scale of the window: w(mode) = ModeWeight.
std::optional<AnchorSums> WideAnchorSums(const FisherMargins& m, long double t,
                                         std::int64_t anchor);

// Fisher's sums at psi = 1 (the P(i) not above P(a) times TieMargin, and
// the tail from a in the direction of the association) with the sum of all
// weights and the weights split at a, from a standard deviation of 128 on:
// below it the walk is faster at psi = 1, even with a far from the mode.
struct FisherTailSums {
    long double twoSided, oneSided, total;
    WeightsSplitAtA split;
};
std::optional<FisherTailSums> WideFisherSums(const FisherMargins& m, std::int64_t a, bool upward,
                                             long double tieMargin);
