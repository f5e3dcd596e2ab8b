#pragma once

// The moments of the weights of a distribution split at the anchor, the
// observed value a (any common scale of the weights): their sums below, at
// and above a, with the first two moments about a that the derivatives
// in t = ln psi need, and the third where the sums were formed weight by
// weight: evaluations close by then follow from them to one order more.
struct SplitMoments {
    long double below = 0;        // sum of w(i), i < a
    long double at = 0;           // w(a)
    long double above = 0;        // sum of w(i), i > a
    long double excessBelow = 0;  // sum of (i - a) w(i), i < a (not positive)
    long double excessAbove = 0;  // sum of (i - a) w(i), i > a
    long double squaresBelow = 0; // sum of (i - a)^2 w(i), i < a
    long double squaresAbove = 0; // sum of (i - a)^2 w(i), i > a
    long double cubesBelow = 0;   // sum of (i - a)^3 w(i), i < a (not positive)
    long double cubesAbove = 0;   // sum of (i - a)^3 w(i), i > a
    bool cubesKnown = false;      // whether the two above were formed
    long double farthest = 0;     // largest |i - a| of the window

    long double Total() const { return (below + at) + above; }
    // E[X] - a, formed as one sum of (i - a) w(i) without cancelling a.
    long double Excess() const { return (excessBelow + excessAbove) / Total(); }
    long double Squares() const { return squaresBelow + squaresAbove; }
    long double Cubes() const { return cubesBelow + cubesAbove; }
};
