#pragma once

#include "analysis/conditional/Negligible.h"
#include "analysis/conditional/SplitMoments.h"
#include "analysis/conditional/TableMargins.h"
#include "analysis/numeric/ExtendedPrecision.h"

#include <cstdint>
#include <vector>

// The window of Fisher's noncentral hypergeometric distribution of cell a
// given the margins of the table: weights w(i) = C(a + c, i) C(b + d, a + b -
// i) psi^i with psi = e^t (t = 0 is the ordinary hypergeometric
// distribution), for i from lo to hi, walked from the mode outward.

// The mode's weight, near the top of the extended range: the weights that
// can still change a probability in the normal range, down to 2^-70 of the
// smallest normal number of the mode's weight, stay normal numbers too, and
// every sum of the window stays below 2^16100.
inline constexpr long double ModeWeight = 0x1p16000L;
// Weights below this end the window: with the sum of all weights at least
// ModeWeight, no probability of the normal range can feel them.
inline constexpr long double WeightFloor = ModeWeight * WindowRestShare * 0x1p-16382L;

// The first i whose successor weighs no more at psi (the ratio of
// consecutive weights falls with i).
std::int64_t ModeOf(const TableMargins& m, long double psi);

// Only the window of i that decides the results at extended precision is
// formed: from the mode, whose weight is 2^16000, outward by the ratios of
// consecutive weights, at least as far as the anchor, then until the rest of
// each side can no longer amount to 2^-70 of the smaller of w(mode) and
// w(anchor). Past the bulk of the distribution (the rest of the side below
// 2^-70 of w(mode)) the weights are stepped over eight at a time and not
// kept, as long as they lie before the anchor or above twice w(anchor): no
// sum can feel them, and the two-sided test does not count them. Weights
// that no probability of the normal extended range can feel (below 2^-70 of
// its smallest number, relative to w(mode)) end the window; a probability
// made of them alone is 0. An anchor so far from the mode that its weight
// lies there leaves the mode alone in the window.
struct WeightTerm {
    std::int64_t i;
    long double w;
};

// The window's weights into terms, reusing its storage: the mode first, then
// the anchor's side outward from the mode, then the other side.
void WalkWindow(const TableMargins& m, long double t, std::int64_t anchor,
                std::vector<WeightTerm>& terms);

// The sums of the window of WalkWindow, added up as the walk forms them.
SplitMoments SumWindow(const TableMargins& m, long double t, std::int64_t anchor);
