#pragma once

#include "analysis/conditional/FisherTestSums.h"
#include "analysis/conditional/SplitMoments.h"
#include "analysis/conditional/TableMargins.h"

#include <cstdint>
#include <optional>

// The sums of a wide distribution of cell a (standard deviation from 128 on,
// or from 64 on with the anchor 64 of them from the mode) without a pass per
// weight: the weights, as a smooth function of a real cell, are integrated by
// Gauss-Legendre quadrature over panels of up to two standard deviations,
// and the Euler-Maclaurin formula turns the integrals from the anchor outward
// into the sums over the whole cells. Each sum comes out within about 2^-70
// of its value, as the window's do. Nothing when the distribution is
// narrower, or the anchor's weight lies so far from the mode that the window
// would hold the mode alone: the walk decides those.
//
// The weights keep the scale of the window: w(mode) = ModeWeight.
std::optional<SplitMoments> WideSplitMoments(const TableMargins& m, long double t,
                                             std::int64_t anchor);

// Fisher's sums at psi = 1, from a standard deviation of 128 on: below it
// the walk is faster at psi = 1, even with a far from the mode.
std::optional<FisherTestSums> WideFisherSums(const TableMargins& m, std::int64_t a, bool upward,
                                             long double tieMargin);
