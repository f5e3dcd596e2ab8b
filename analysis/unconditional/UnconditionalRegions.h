#pragma once

#include "analysis/unconditional/BernsteinSupremum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

// The regions of the unconditional tests: the tables (i, j) of the groups
// n1, n2 at least as extreme as the observed one (x1, x2), by Boschloo's
// statistic (Fisher's probability of each table given i + j, with the tie
// margin) or Barnard's Z, pooled or unpooled (ties decided exactly).
enum class UnconditionalRegion {
    BoschlooTwoSided,
    BoschlooLess,
    BoschlooGreater,
    BarnardTwoSided,
    BarnardLess,
    BarnardGreater,
    UnpooledTwoSided,
    UnpooledLess,
    UnpooledGreater,
};

inline constexpr std::array<UnconditionalRegion, 9> AllUnconditionalRegions{
    UnconditionalRegion::BoschlooTwoSided, UnconditionalRegion::BoschlooLess,
    UnconditionalRegion::BoschlooGreater,  UnconditionalRegion::BarnardTwoSided,
    UnconditionalRegion::BarnardLess,      UnconditionalRegion::BarnardGreater,
    UnconditionalRegion::UnpooledTwoSided, UnconditionalRegion::UnpooledLess,
    UnconditionalRegion::UnpooledGreater,
};

// The shares h(s) of each region, for groups of at least one table each.
// Per s only the window of the hypergeometric weights above 2^-52 of the
// observed table's conditional probability over N + 1 is formed (the rest
// widens the bounds, by at most 2^-51 of the supremum); a region's part of
// it is found by its cut points, except with the unpooled Z, which is not
// monotone in i at a given s. Nothing when stopped.
std::optional<std::vector<ConditionalShares>>
RegionShares(std::int64_t n1, std::int64_t n2, std::int64_t x1, std::int64_t x2,
             std::span<const UnconditionalRegion> regions, std::stop_token stop = {});

// The p-value of one test of the table a, b / c, d, whose counts are not
// negative and whose rows are not empty, with N <= LargestUnconditionalTable:
// the proven upper bound of the supremum. Nothing when stopped.
std::optional<long double> UnconditionalPValue(UnconditionalRegion region, std::int32_t a,
                                               std::int32_t b, std::int32_t c, std::int32_t d,
                                               std::stop_token stop = {});
