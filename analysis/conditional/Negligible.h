#pragma once

// The bounds below which a part of a sum is left out.

// A side of the window of the distribution ends once the rest of its
// weights lies below this share of the reference weight (the mode's, or the
// anchor's where that is smaller): every sum, tail and the two-sided test
// are then the same at extended precision (2^-64).
inline constexpr long double WindowRestShare = 0x1p-70L;

// The share of each sum that an approximation of it may leave out: the rest
// of the integrals past their last panel and of the polynomials of the log
// weights, and the terms that sums close to the last evaluation leave out.
// Finer than the window's rule, as these errors add to the rounding of the
// sums themselves.
inline constexpr long double ApproximationShare = 0x1p-72L;
