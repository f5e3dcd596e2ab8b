#pragma once

#include "analysis/power/PowerTest.h"

#include <cstdint>
#include <vector>

// The tables that a test conditional on both margins rejects at the level
// alpha, among the tables with the row totals n1, n2 and the column total s:
// with the margins fixed, cell a = i decides, and each region is the tables
// with i <= lower or i >= upper (either side may be empty). Fisher's tests
// and the mid-p test form the hypergeometric distribution of i over the
// window that decides them (HypergeometricWindow); chi-square and Yates form
// the statistic of a table. The cut points come from a bisection of each
// side, whose p-values are monotone.
struct RejectedTails {
    std::int64_t lower, upper;
    bool Rejects(std::int64_t i) const { return i <= lower || i >= upper; }
};

// The hypergeometric weights w(i), proportional to C(n1, i) C(n2, s - i),
// over the window that decides the tests at alpha: each side ends once its
// rest lies below alpha 2^-70 of the mode's weight, so that what the window
// leaves out changes no p-value near alpha by more than 2^-69 of alpha, and
// every table beyond it has a p-value below alpha in the direction it lies.
// Walk forms them from the mode outward by the ratios of consecutive weights
// (w(mode) = 1), rising up to the mode (or its tie) and falling after it.
// Advance goes on to the column total s + 1 by the draw of one more member
// of the column, w'(i) = (w(i) (n2 - s + i) + w(i - 1) (n1 - i + 1)) / (n - s):
// a sum of two positive terms, without a division by the weights, whose
// rounding grows by a few units in the last place a step; the window drops
// the weights at its ends that fall below alpha 2^-74 (over a few
// thousand steps, less than 2^-60 of alpha in all).
class HypergeometricWindow {
public:
    void Walk(std::int64_t n1, std::int64_t n2, std::int64_t s, long double alpha);
    // To s + 1 < n1 + n2 + 1, from the window of s.
    void Advance();
    // Whether the window holds the column total s of these groups.
    bool Holds(std::int64_t n1, std::int64_t n2, std::int64_t s) const {
        return !weight_.empty() && n1 == n1_ && n2 == n2_ && s == s_;
    }

    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return first_ + static_cast<std::int64_t>(weight_.size()) - 1; }
    std::int64_t Mode() const { return mode_; }

    // P(X <= i), P(X >= i) and P(X = i) over the window; 0 or 1 beyond it.
    long double AtMost(std::int64_t i) const;
    long double AtLeast(std::int64_t i) const;
    long double At(std::int64_t i) const;
    // The two-sided probability by the program's rule: the sum of the
    // probabilities not above P(i) times the tie margin; 0 beyond the window.
    long double TwoSided(std::int64_t i) const;

private:
    void Sum();
    long double SumUpTo(std::size_t k) const; // of the weights 0 ... k
    long double SumFrom(std::size_t k) const; // of the weights k ... last

    std::int64_t n1_ = 0, n2_ = 0, s_ = 0;
    long double bound_ = 0;
    std::int64_t first_ = 0, mode_ = 0;
    std::vector<long double> weight_;
    // The sums from the first weight up to each one as far as the mode, and
    // from each one after it to the last.
    std::vector<long double> tail_;
    long double total_ = 1;
    std::vector<long double> scratch_;
};

class ColumnRejections {
public:
    // alpha in (0, 1); test is one of the conditional ones (not Boschloo's
    // or Barnard's).
    ColumnRejections(PowerTest test, std::int64_t n1, std::int64_t n2, long double alpha);

    // The region among the tables with column total s whose cell a lies in
    // first ... last, a range within the possible cells. The search for its
    // cut points starts from those of the last call, so column totals asked
    // in turn cost a few steps each.
    RejectedTails For(std::int64_t s, std::int64_t first, std::int64_t last);

private:
    RejectedTails Remember(RejectedTails tails);

    PowerTest test_;
    std::int64_t n1_, n2_;
    long double alpha_;
    std::int64_t lower_ = 0, upper_ = 0; // the last cut points found
    HypergeometricWindow window_;
};
