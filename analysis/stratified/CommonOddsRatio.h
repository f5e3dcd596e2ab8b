#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/stratified/StratifiedMeasures.h"

#include <span>
#include <stop_token>
#include <string>

// The exact conditional values of a set of strata: T, the sum of the cells
// a, given every margin, has the convolution of the strata's noncentral
// hypergeometric distributions, tilted by the common odds ratio psi.
struct CommonOddsRatio {
    // At psi = 1: P(T <= t), P(T >= t), and the sum of the P(T = u) not above
    // P(T = t) (1 + 1e-10).
    MeasureValue exact_less;
    MeasureValue exact_greater;
    MeasureValue exact_two_sided;
    // The psi with E[T] = t, and the exact limits at the confidence level.
    MeasureValue or_cmle;
    MeasureValue or_exact_lower;
    MeasureValue or_exact_upper;
    // Empty when all went well; otherwise why the values are NA (the set is
    // beyond the size bound, or the computation was cancelled).
    std::string error;
};

// The exact values of the kept strata (each n > 0, no count negative).
CommonOddsRatio ComputeCommonOddsRatio(std::span<const Stratum> strata, long double confidenceLevel,
                                       std::stop_token stop = {});
