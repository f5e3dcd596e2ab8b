#pragma once

#include "analysis/binomial/BinomialDistribution.h"
#include "analysis/numeric/MeasureValue.h"

#include <optional>

// The confidence limits of the success probability p of x successes in m
// trials (x the anchor of the distribution), as log odds t = ln(p / (1 - p)),
// each the root of a tail in t solved to the last bit. An end without a
// root is empty: the lower limits at x = 0 (p = 0), the upper ones at x = m
// (p = 1).
struct LogOddsLimits {
    std::optional<long double> lower, upper;

    // The limits of p, e^t / (1 + e^t): 0 and 1 at the empty ends.
    long double LowerProportion() const;
    long double UpperProportion() const;
    // The limits of the odds p / (1 - p), e^t: 0 and Inf at the empty ends.
    MeasureValue LowerOdds() const;
    MeasureValue UpperOdds() const;
};

// Clopper and Pearson's exact limits at the confidence level (0 < level < 1,
// alpha = 1 - level): the p with P(X >= x) = alpha/2 and the p with
// P(X <= x) = alpha/2.
LogOddsLimits ExactLimits(BinomialDistribution& X, long double confidenceLevel);

// Clopper and Pearson's limits with the mid-p limits, P(X > x) + P(x)/2 =
// alpha/2 and P(X < x) + P(x)/2 = alpha/2, each solved from the exact one on
// its side right after it, so that its first sums follow from that root's.
// At x = m the lower mid-p limit's tail is P(m)/2, which nears 1/2 only as p
// goes to 1: below the level 1/2, where alpha/2 would keep only the digits
// of 1/2 - alpha/2, it is solved as P(X < m) = 1 - alpha (and the upper one
// at x = 0 as P(X > 0) = 1 - alpha).
struct ProportionLimits {
    LogOddsLimits exact, midP;
};

ProportionLimits ExactAndMidPLimits(BinomialDistribution& X, long double confidenceLevel);
