#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

// The hypergeometric weights of the tables (i, s - i) of the groups n1, n2
// for every column total s at once, each over its window (WalkConditional
// Window with the rest share given): kept as their sums from the window's
// nearer end (from the first cell up to the mode, from the last cell down
// above it), one number a cell, so that the tails that the two-tailed
// regions cut off are read without cancellation.
class ColumnWindows {
public:
    // Empty when stopped.
    ColumnWindows(std::int64_t n1, std::int64_t n2, long double restShare, std::stop_token stop);

    bool Complete() const { return columns_.size() == static_cast<std::size_t>(n1_ + n2_ + 1); }
    std::int64_t First(std::int64_t s) const { return Column(s).first; }
    std::int64_t Last(std::int64_t s) const { return Column(s).last; }
    std::int64_t Mode(std::int64_t s) const { return Column(s).mode; }
    long double Total(std::int64_t s) const { return Column(s).total; }

    // A sum of weights and the sum of the magnitudes it was formed from
    // (larger only where a tail is the total less the other side).
    struct Tail {
        long double sum, spread;
    };
    // The weights up to i (none below the window) and from i on.
    Tail UpTo(std::int64_t s, std::int64_t i) const;
    Tail From(std::int64_t s, std::int64_t i) const;
    // The weight of cell i of the window, as the difference of two sums.
    long double Weight(std::int64_t s, std::int64_t i) const;
    // Fisher's two-sided probability of cell i of the window: the share of
    // the weights at most its own times the tie margin.
    long double FisherTwoSided(std::int64_t s, std::int64_t i) const;

private:
    struct ColumnSpan {
        std::int64_t first, mode, last;
        std::size_t offset;
        long double total;
    };
    const ColumnSpan& Column(std::int64_t s) const { return columns_[static_cast<std::size_t>(s)]; }
    long double Sum(const ColumnSpan& c, std::int64_t i) const {
        return sums_[c.offset + static_cast<std::size_t>(i - c.first)];
    }

    std::int64_t n1_, n2_;
    std::vector<ColumnSpan> columns_; // at s
    std::vector<long double> sums_;
};
