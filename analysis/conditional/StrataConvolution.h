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

class StrataConvolution final : public ConditionalDistribution {
public:
    // The strata (those with one possible value only shift T); the products
    // of the convolutions may not pass mostProducts in all.
    StrataConvolution(std::span<const StratumOfSum> strata, std::uint64_t mostProducts,
                      std::stop_token stop);

    // Every later window also reaches the bulk of the distribution at t: the
    // tilt that makes the anchor the mean, where the weights of T near the
    // anchor are formed to full accuracy whatever the t of the sums.
    void Cover(long double t) { cover_ = t; }

    const SplitMoments& MomentsAt(long double t, SumsUse use) override;
    const SumsPaths& Paths() const override { return paths_; }

    // The exact test at psi = 1: P(T <= anchor), P(T >= anchor), and the sum
    // of the P(T = u) not above P(T = anchor) (1 + 1e-10). mirror is the
    // tilt at whose mean the other tail of the two-sided test lies.
    struct TestAtOne {
        long double less, greater, twoSided;
    };
    // Empty when an end of the window, short of the range's end, holds
    // weights above the anchor's or a rest that is not negligible: the
    // mirror tilt lies too close.
    std::optional<TestAtOne> AtOne(long double mirror);

private:
    // The weights of T at t over the union of the windows of the tilts from
    // lowTilt to highTilt, into weights_ from T = base_ on.
    void Convolve(long double t, long double lowTilt, long double highTilt);
    std::pair<std::int64_t, std::int64_t> WindowOf(std::size_t stratum, long double lowTilt,
                                                   long double highTilt);
    SplitMoments SumsAbout(std::int64_t anchor) const;

    std::vector<StratumOfSum> strata_; // those with more than one value
    std::int64_t shift_ = 0;           // the sum of the fixed ones
    std::uint64_t mostProducts_, products_ = 0;
    std::stop_token stop_;
    long double cover_ = 0;
    std::vector<long double> weights_, next_, stratum_;
    std::int64_t base_ = 0;
    struct Evaluation {
        bool done = false;
        long double t = 0;
        SplitMoments sums;
    };
    Evaluation last_;
    SplitMoments nearby_;
    SumsPaths paths_;
};
