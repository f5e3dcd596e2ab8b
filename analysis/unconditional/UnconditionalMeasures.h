#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

// The largest table, n = a + b + c + d, of the unconditional tests.
inline constexpr std::int64_t LargestUnconditionalTable = 20000;

// The exact unconditional tests of a table whose row totals n1 = a + b and
// n2 = c + d are fixed: each p-value the supremum over the common event
// probability of the probability of the tables at least as extreme, written
// as a proven upper bound. Member names are the names the report tool
// writes, in its order.
struct UnconditionalMeasures {
    MeasureValue boschloo_two_sided;
    MeasureValue boschloo_less;
    MeasureValue boschloo_greater;
    MeasureValue boschloo_statistic_two_sided;
    MeasureValue barnard_two_sided;
    MeasureValue barnard_less;
    MeasureValue barnard_greater;
    MeasureValue barnard_z;
    MeasureValue barnard_unpooled_two_sided;
    MeasureValue barnard_unpooled_less;
    MeasureValue barnard_unpooled_greater;
    MeasureValue barnard_unpooled_z;
};

struct UnconditionalResult {
    UnconditionalMeasures measures;
    // Empty when all went well, otherwise why the values are NA: "too large
    // for the unconditional test", "a count is negative", or that the
    // computation was cancelled.
    std::string error;
};

UnconditionalResult ComputeUnconditionalMeasures(std::int32_t a, std::int32_t b, std::int32_t c,
                                                 std::int32_t d, std::stop_token stop = {});

// The two-sided unconditional tests whose power is computed.
enum class UnconditionalTest { Boschloo, BarnardPooled };

// Whether the test rejects each table (i, j), 0 <= i <= n1, 0 <= j <= n2, at
// the level alpha (its p-value <= alpha), at i (n2 + 1) + j. Empty when
// stopped.
std::vector<bool> UnconditionalRejections(UnconditionalTest test, std::int32_t n1, std::int32_t n2,
                                          long double alpha, std::stop_token stop = {});
