#pragma once

#include <optional>
#include <stop_token>
#include <vector>

// Bounds of the conditional probabilities h(s), s = 0 .. N, of the part of
// a region with i + j = s, each within [0, 1].
struct ConditionalShares {
    std::vector<long double> upper, lower;
};

// The supremum over pi in [0, 1] of P(pi) = sum over s of C(N, s) pi^s
// (1 - pi)^(N - s) h(s), bracketed: the true supremum of every h within its
// bounds lies in [lower, upper], with rounding accounted for.
struct SupremumBounds {
    long double lower, upper;
};

// The relative width the bracket is narrowed to: upper <= lower (1 +
// SupremumGap), well within 1e-12 of the supremum.
inline constexpr long double SupremumGap = 0x1p-41L;

// Branch and bound over intervals of pi, each bounded from above by the
// tangent bound below and from below by P at a point of it; only intervals
// whose upper bound can still beat the best lower bound are split. With a
// level, it ends as soon as the supremum is known to lie above it or at or
// below it. Nothing when stopped.
std::optional<SupremumBounds> BernsteinSupremum(const ConditionalShares& h, std::stop_token stop,
                                                std::optional<long double> level = {});
