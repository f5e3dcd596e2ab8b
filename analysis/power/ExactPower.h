#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/power/PowerTest.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

// The largest study, n1 + n2, of the exact power and the sample size.
inline constexpr std::int64_t LargestPowerStudy = 20000;

struct PowerQuestion {
    PowerTest test = PowerTest::Fisher;
    long double alpha = 0.05L;
    long double p1 = 0, p2 = 0;
    std::int64_t n1 = 0, n2 = 0;
};

struct PowerAnswer {
    // The probability that the test rejects at alpha when the groups'
    // event probabilities are p1 and p2, and the two normal approximations.
    MeasureValue power_exact;
    MeasureValue power_normal_pooled;
    MeasureValue power_normal_arcsine;
    // Empty when all went well, otherwise why a value is NA.
    std::string error;
};

// The question's values are valid (0 < alpha < 1, p1 and p2 in [0, 1],
// n1, n2 > 0); beyond LargestPowerStudy the exact power is NA and the error
// says why.
PowerAnswer ComputePower(const PowerQuestion& question, std::stop_token stop = {});

struct SampleSizeQuestion {
    PowerTest test = PowerTest::Fisher;
    long double alpha = 0.05L;
    long double p1 = 0, p2 = 0;
    // n2 = ceil(ratio n1).
    long double ratio = 1;
    long double target_power = 0.8L;
};

struct SampleSizeAnswer {
    // The smallest n1 whose exact power reaches the target, and the smallest
    // from which it stays there up to twice that n1.
    std::optional<std::int64_t> n1_first, n2_first;
    MeasureValue power_first;
    std::optional<std::int64_t> n1_stable, n2_stable;
    MeasureValue power_stable;
    // Whether the check that the power stays at the target stopped short of
    // twice n1 at LargestPowerStudy.
    bool stabilityCut = false;
    std::string error;
};

SampleSizeAnswer ComputeSampleSize(const SampleSizeQuestion& question, std::stop_token stop = {});
