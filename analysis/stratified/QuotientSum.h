#pragma once

#include "analysis/stratified/CompensatedSum.h"

#include <vector>

// A sum of quotients of integers whose terms may cancel. Terms of equal
// denominators are added exactly first, so that terms which cancel within
// strata of one size (pairs, say) give exactly 0; each quotient is then split
// into its integer part, summed exactly, and its fraction (below 1 in
// magnitude, rounded once), summed with Neumaier's compensation. Terms of
// 2^60 that cancel to a third therefore keep the third's digits, where
// summing the rounded quotients would keep only those of 2^60 times 2^-64.
class QuotientSum {
public:
    // numerator / denominator, denominator > 0, both below 2^120.
    void Add(__int128 numerator, __int128 denominator) {
        terms_.push_back({denominator, numerator});
    }
    long double Value();

private:
    struct Term {
        __int128 denominator, numerator;
    };
    std::vector<Term> terms_;
};
