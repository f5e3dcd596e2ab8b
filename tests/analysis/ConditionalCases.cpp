#include "tests/analysis/ConditionalCases.h"

const std::vector<ConditionalCase>& ConditionalCases() {
    static const std::vector<ConditionalCase> cases{
        ConditionalCase{"Default", 40, 15, 15, 3},
        // The exact upper limit of the odds ratio is 626.24 (not 621.93).
        ConditionalCase{"SmallStrong", 3, 1, 1, 3},
        // P(2) = P(6): the two-sided sum must keep the mirror table.
        ConditionalCase{"MirrorTie", 4, 6, 6, 4},
        ConditionalCase{"Independent", 2, 2, 2, 2},
        ConditionalCase{"OneZeroCell", 0, 9, 7, 3},
        ConditionalCase{"ZeroDiagonal", 5, 0, 0, 5},
        ConditionalCase{"ZeroAntiDiagonal", 0, 6, 4, 0},
        ConditionalCase{"FourZeroCells", 0, 0, 0, 0},
        ConditionalCase{"EmptyRow", 0, 0, 4, 6},
        ConditionalCase{"EmptyColumn", 3, 0, 5, 0},
        ConditionalCase{"Medium", 412, 95, 233, 601},
        ConditionalCase{"NinetyNinePercent", 40, 15, 15, 3, 0.99L},
        // At an end of the range, where the mid-p tail is P(a)/2, low levels
        // put its target alpha/2 within 5e-9 of 1/2, which it nears only as
        // psi goes to 0 or without bound: solved as P(a)/2 = alpha/2, the
        // mid-p limits kept only 11 digits.
        ConditionalCase{"MidPAtTheLowEndAtALowLevel", 0, 7, 1, 11, 1e-8L},
        ConditionalCase{"MidPAtTheHighEndAtALowLevel", 4, 4, 0, 4, 1e-8L},
        // Distinct probabilities 1e-7 apart.
        ConditionalCase{"NearTies", 697, 1104, 149413, 235489},
        // Beyond FisherExact's capacity, with tails near 1e-870.
        ConditionalCase{"BeyondCapacity", 20000, 30000, 30000, 20000},
        // Probabilities of 4e-4903: a block of eight weights reaching past a
        // fell below the extended range and ended the walk before a (0).
        ConditionalCase{"TailNearTheEndOfTheRange", 17, 42969, 3180, 33},
        // 7.5e-4930 is 220 times the smallest normal number: its tail of weights
        // below that number relative to the mode's used to be dropped (3e-6 off).
        ConditionalCase{"TailJustAboveTheNormalRange", 17, 2655, 77033, 36},
        // Probabilities of 1e-4942 lie below the normal range: 0, never subnormal.
        ConditionalCase{"TailBelowTheNormalRange", 55689, 12260, 96164, 21},
        // The widest distribution of the walk (sigma 61).
        ConditionalCase{"WidestWalk", 15000, 15000, 15000, 15000},
        // Wide enough (sigma 132) for Fisher's sums by quadrature.
        ConditionalCase{"SmoothSums", 70000, 70000, 70000, 70000},
        // Tails near 1e-870 and 5e-2887, 63 and 117 sigma from the mode: the
        // two-sided sum takes the mirror tail from its own first cell.
        ConditionalCase{"SmoothFarTail", 72742, 165039, 89674, 137805},
        ConditionalCase{"SmoothFarSkewedTail", 385444, 284988, 337021, 159109},
        // Sigma 96, the anchor 104 of them from the mode at t = 0.
        ConditionalCase{"SmoothFarTailOfANarrowerTable", 30000, 50000, 50000, 28000},
        // Smooth sums with odds ratios near 10^9 at the limits: the slope of the
        // log weights, ln((b + 1)(c + 1) / ((a + 1)(d + 1))) formed as log1p of a
        // difference nearly all of one product, kept 11 digits of the limits.
        ConditionalCase{"SmoothSumsOfAStrongAssociation", 2147483647, 50000, 50000, 2147483647},
        ConditionalCase{"HundredThousands", 100000, 1, 1, 100000},
        ConditionalCase{"NineDigits", 999999999, 1, 1, 999999999},
        // E[X] - a formed as E[X] and then - a kept 7 digits of the estimate.
        ConditionalCase{"LargestCounts", 2147483647, 1, 1, 2147483647},
    };
    return cases;
}
