#pragma once

#include "analysis/conditional/SplitMoments.h"
#include "analysis/conditional/TableMargins.h"

#include <cstdint>
#include <vector>

// The weights about cell a, formed once for a table at the odds ratio psi_a
// = e^(t_a) that makes a the mode, outward until they fall below 2^-200 of
// w(a) or the range ends. The sums at any t follow from them by the factors
// e^((i - a)(t - t_a)), with no ratio of cells formed again: two products
// and four additions per weight. Kept for distributions of at most a few
// thousand such weights; the roots of the measures lie where the window of
// the distribution stays among them. Each side remembers where its last sums
// started, so one object serves one thread.
class TiltedWeightCache {
public:
    TiltedWeightCache(const TableMargins& m, std::int64_t a);

    // The sums about a at t into sums, with w(a) = 1: each side until its
    // rest lies below 2^-70 of w(a), the window's rule, or of its first weight
    // where that is smaller, so that a tail without w(a) keeps its digits
    // however small.
    // False, and sums unfinished, where that rest lies past the kept weights
    // or where none are kept.
    bool SumsAt(long double t, SplitMoments& sums);

private:
    // One side's weights outward from a at t_a, and the ratio of the first
    // weight not kept to the last kept (to w(a) when none is kept).
    struct Side {
        std::vector<long double> weights;
        long double ratioPastLast = 0;
        bool reachesEnd = false;
        // The distance where the last sums of the side started: the next
        // evaluation's search starts there.
        std::size_t lastSummed = 0;
    };
    template <int Step>
    void Keep(const TableMargins& m, std::int64_t a, long double psi, std::size_t expected);
    // One side's sums at t_a + dt, with back = e^(-Step dt): each weight's
    // factor over that of the next one out.
    template <int Step> bool Sum(long double back, SplitMoments& sums);

    long double referenceT_ = 0;
    Side above_, below_;
    bool kept_ = false;
};
