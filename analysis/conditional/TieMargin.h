#pragma once

// Relative margin of the two-sided test P(i) <= P(a): tables whose
// probability equals P(a) in exact arithmetic may come out a few units in
// the last place apart, since they are formed by different operation
// sequences.
inline constexpr long double FisherTieMargin = 1 + 1e-10L;
