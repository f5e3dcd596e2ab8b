#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The root solver of the conditional measures: a root in t = ln psi of a
// function that rises or falls in t, given with its derivatives, solved to
// the last bit of extended precision.

// Roots are sought within |t| <= this, where psi and every weight ratio
// times psi stay far inside the extended range.
inline constexpr long double LargestLogOddsRatio = 11000;

// True when e^lo and e^hi are one extended value or two neighbouring ones:
// no t between them can then give another odds ratio, and near t = 0, where
// t is much finer than psi = e^t, that ends the search many halvings before
// lo and hi are neighbours themselves. From |t| = 1 on t is no finer than
// psi, and a bracket wider than 2^-60 holds odds ratios at least 2^-60
// apart, more than a unit in the last place: no exponential is taken there.
inline bool NeighbouringOddsRatios(long double lo, long double hi) {
    return hi - lo < 0x1p-60L && std::fabs(lo) < 1 && std::fabs(hi) < 1 &&
           std::nextafter(ExtendedExp(lo), std::numeric_limits<long double>::infinity()) >=
               ExtendedExp(hi);
}

// The root of f in t, to the last bit: Newton steps from t, kept inside the
// bracket of the points evaluated so far; while one side of the bracket is
// still open, a step goes at most `reach` toward the root, and the reach
// doubles each time it is used; bisection where a step would leave the
// bracket. Ends when the bracket holds two neighbouring extended values, or
// two whose odds ratios e^t are neighbours, and returns the one where |f| is
// smaller.
template <class F> long double SolveForLogOddsRatio(F f, long double t, bool rising) {
    long double lo = -LargestLogOddsRatio, hi = LargestLogOddsRatio;
    long double loValue = 0, hiValue = 0; // |f| at lo and hi, once evaluated
    bool loSeen = false, hiSeen = false;
    long double reach = 1;
    for (int iteration = 0; iteration < 400; ++iteration) {
        const Derivatives s = f(t);
        if (s.value == 0)
            return t;
        const bool rootAbove = (s.value < 0) == rising;
        (rootAbove ? lo : hi) = t;
        (rootAbove ? loValue : hiValue) = std::fabs(s.value);
        (rootAbove ? loSeen : hiSeen) = true;
        if (hi - lo < 0x1p-60L * std::max(1.0L, std::fabs(lo)) &&
            (std::nextafter(lo, hi) == hi || NeighbouringOddsRatios(lo, hi)))
            break;
        // Comparisons with a NaN step are false: no Newton step then. Halley's
        // correction, where the curvature is known and it is modest, saves
        // about one evaluation of each root from a distant start; with the
        // third derivative too, Householder's of the next order, whose step
        // lands close enough for the sums there to follow from these.
        const long double newton = -s.value / s.slope;
        const long double bend = newton * s.curvature / s.slope;
        long double step = newton;
        const long double halley = 1 + bend / 2;
        const long double householder =
            halley / (1 + bend + newton * newton * s.third / (6 * s.slope));
        if (s.thirdKnown && householder > 0.5L && householder < 2)
            step = newton * householder;
        else if (halley > 0.5L && halley < 2)
            step = newton / halley;
        // A step below a quarter of the spacing of t and of the odds ratios
        // about it (a unit in the last place of t is at least |t| 2^-64, one
        // of psi = e^t at least 2^-64 psi): t is the nearest to the root.
        if (std::fabs(step) <= std::max(std::fabs(t), 1.0L) * 0x1p-66L)
            return t;
        const bool forward = rootAbove ? step > 0 : step < 0;
        long double next = forward ? t + step : t;
        if (!(loSeen && hiSeen) && !(forward && std::fabs(step) <= reach)) {
            next = rootAbove ? t + reach : t - reach;
            reach = 2 * reach;
        }
        // Near t = 0, where t is much finer than psi = e^t, a step too short
        // to change psi moves by less than the odds ratio can show (and a
        // walk there would repeat the last one): it goes to the next psi.
        if (std::fabs(next - t) < 0x1p-61L && std::fabs(t) < 0.25L) {
            const long double psi = ExtendedExp(t);
            const long double towards = rootAbove ? psi * 2 : psi / 2;
            const long double spacing = std::fabs(std::nextafter(psi, towards) - psi) / psi;
            if (std::fabs(next - t) < spacing)
                next = rootAbove ? t + spacing : t - spacing;
        }
        // A step below half a unit in the last place tries the neighbour.
        if (next == t)
            next = std::nextafter(t, rootAbove ? hi : lo);
        if (!(next > lo && next < hi))
            next = lo / 2 + hi / 2;
        t = next;
    }
    if (!loSeen || !hiSeen)
        return loSeen ? lo : hi;
    return loValue <= hiValue ? lo : hi;
}
