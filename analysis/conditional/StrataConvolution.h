#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/conditional/TableDistribution.h"
#include "analysis/conditional/TableMargins.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <optional>
#include <span>
#include <stop_token>
#include <utility>
#include <vector>

// The distribution of T, the sum of the cells a of K strata given every
// margin: the convolution of the strata's noncentral hypergeometric
// distributions, P_psi(T = u) proportional to f(u) psi^u.

// A stratum of the sum: its margins and its observed cell a.
struct StratumOfSum {
    TableMargins margins;
    std::int64_t a;
};

// Thrown by the sums when the stop token asks them to end.
struct SumsCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};
// Thrown when the convolution would take more products than its bound.
struct SumsTooLarge : std::exception {
    const char* what() const noexcept override { return "too large"; }
};

// The mean, variance and third central moment of T at any t: the sums of
// the strata's own (cumulants add over independent strata), with no
// convolution. Its moments serve MaximumLikelihoodRoot, whose root E[T] = t
// is the conditional maximum-likelihood estimate.
class StrataCumulants {
public:
    StrataCumulants(std::span<const StratumOfSum> strata, std::stop_token stop);

    std::int64_t Anchor() const { return anchor_; }
    // Moments about the anchor with the mean, variance and third central
    // moment of T at t (as one weight at the mean would have them).
    const SplitMoments& MomentsAt(long double t, SumsUse use);
    // E[T] - target at t, with its derivatives in t.
    Derivatives MeanExcessAbout(long double t, long double target);

private:
    std::deque<TableDistribution> strata_;
    std::int64_t anchor_ = 0;
    std::stop_token stop_;
    SplitMoments moments_;
};

// A positive real as mantissa 2^exponent, for products of many strata that
// would leave the extended range.
struct ScaledReal {
    long double mantissa = 1;
    std::int64_t exponent = 0;
    void Times(long double x);
    void TimesExp(long double x); // times e^x
    long double Log2() const;
    long double Value() const; // 0 below the extended range
};

class StrataConvolution final : public ConditionalDistribution {
public:
    // The strata (those with one possible value only shift T); the products
    // of the convolutions may not pass mostProducts in all.
    StrataConvolution(std::span<const StratumOfSum> strata, std::uint64_t mostProducts,
                      std::stop_token stop);

    // Each convolution is formed at one tilt over the windows of every tilt
    // within reach of it, from tilt - below to tilt + above: the weights
    // P_1(T = u) e^(tilt u) there, which give the sums of any of those tilts
    // by tilting them again. The sums at a t out of reach of every
    // convolution come from one whose anchor holds at least smallestShare
    // at its tilt: the tail beyond the anchor from its weights, the whole
    // from the strata's own sums at t; failing that (a stratum's cell a out
    // of the extended range at t), from a new convolution at t. The windows
    // are cut to keep the sums that hold at least smallestShare of the
    // whole at a tilt of the reach to far below 1e-13 of themselves.
    void Reach(long double below, long double above, long double smallestShare);
    void Reach(long double reach, long double smallestShare) { Reach(reach, reach, smallestShare); }
    // Whether every stratum's probability of its own cell a at t lies in
    // the extended range, as the sums from the strata need: from the tilt
    // of the estimate to the limits', it is least at the ends (its log is
    // concave in t).
    bool StrataCellsHeldAt(long double t);
    // The products of the convolution at a tilt, from the strata's windows
    // before any is formed.
    std::uint64_t ProductsAt(long double tilt) const;
    // The same from each stratum's normal approximation (its fitted cells)
    // at the ends of the reach, with no window walked: the windows as cut
    // standard deviations each side of the fitted cells. Within a factor of
    // two of ProductsAt for sets from pairs to strata near 2^31, it tells a
    // set far beyond a bound in microseconds, where walking the windows of
    // strata near 2^31 takes seconds.
    std::uint64_t ApproximateProductsAt(long double tilt) const;
    // The products of the convolutions formed so far.
    std::uint64_t Products() const { return products_; }

    const SplitMoments& MomentsAt(long double t, SumsUse use) override;
    const SumsPaths& Paths() const override { return paths_; }

    // The exact test at psi = 1: P(T <= anchor), P(T >= anchor), and the sum
    // of the P(T = u) not above P(T = anchor) (1 + 1e-10). mirror is the
    // tilt at whose mean the value on the other side of the bulk with the
    // anchor's probability lies, about.
    struct TestAtOne {
        long double less, greater, twoSided;
    };
    // Empty when the windows of the convolutions at the anchor's tilt, at
    // the mirror's and at psi = 1 do not hold every term the test sums.
    std::optional<TestAtOne> AtOne(long double anchorTilt, long double mirror);

private:
    // The weights w[i] of T = base + i at tilt over the windows of the tilts
    // from low to high: P_1(T = u) = w[i] e^(-tilt (u - centre)) times
    // scale. A convolution kept to a part of the range of T (whole false)
    // holds the weights of that part alone, and no sums.
    struct Convolved {
        long double tilt, low, high;
        std::int64_t base, centre;
        std::vector<long double> w;
        ScaledReal scale;
        bool whole = true;
        // Whether the anchor's weight at tilt holds at least the smallest
        // share of the whole, and then log2 of its share and of the product
        // of the strata's probabilities of their own cells a there.
        bool anchored = false;
        long double anchorLog2 = 0, strataLog2 = 0;
        bool Holds(long double t) const { return whole && low <= t && t <= high; }
    };
    // The convolution at tilt over the windows from low to high, its
    // weights kept for the values of T from kept.first to kept.second.
    const Convolved& Convolve(long double tilt, long double low, long double high,
                              std::pair<std::int64_t, std::int64_t> kept);
    const Convolved& Convolve(long double tilt, long double low, long double high) {
        return Convolve(tilt, low, high, {Lowest(), Highest()});
    }
    // The values of T from the end of the range on the given side (-1 the
    // lowest, +1 the highest) to a margin past the mean at tilt.
    std::pair<std::int64_t, std::int64_t> BeyondMeanAt(long double tilt, int side) const;
    const Convolved& ConvolvedAt(long double t);
    // The sums at t from an anchored convolution at another tilt and the
    // strata's own distributions at t; empty where a stratum's cell a has
    // no probability in the extended range there.
    std::optional<SplitMoments> FromStrataAt(const Convolved& c, long double t);
    std::pair<std::int64_t, std::int64_t> WindowOf(std::size_t stratum, long double lowTilt,
                                                   long double highTilt) const;

    std::vector<StratumOfSum> strata_;     // those with more than one value
    std::deque<TableDistribution> tables_; // their distributions, about each a
    std::int64_t shift_ = 0;               // the sum of the fixed ones
    std::uint64_t mostProducts_, products_ = 0;
    std::stop_token stop_;
    long double below_ = 0, above_ = 0, share_ = 0x1p-80L; // the windows' reach and cut
    long double smallestShare_ = 1;
    std::deque<Convolved> convolved_;
    std::vector<long double> next_, stratum_, tilted_;
    struct Evaluation {
        bool done = false;
        long double t = 0;
        SplitMoments sums;
    };
    Evaluation last_;
    SplitMoments nearby_;
    SumsPaths paths_;
};
