#pragma once

#include <cstdint>
#include <vector>

// The binomial probabilities Bin(i; n, p) of a group's count of events i,
// over the window that holds all but a negligible part of them: walked from
// the mode outward by the ratios of consecutive probabilities, each side
// until its rest, below w r / (1 - r) for the last weight w and its next
// ratio r, lies below 2^-70 of the mode's weight; then normalised by the
// window's sum. What the window leaves out is below 2^-69 of the whole.
// p = 0 and p = 1 give the single count 0 or n with probability 1.
struct GroupCountWindow {
    std::int64_t first = 0; // the count of probability[0]
    std::vector<long double> probability;

    std::int64_t Last() const { return first + static_cast<std::int64_t>(probability.size()) - 1; }
};

// 0 <= p <= 1, n >= 0.
GroupCountWindow BinomialCountWindow(std::int64_t n, long double p);
