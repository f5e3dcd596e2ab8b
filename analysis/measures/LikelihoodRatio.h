#pragma once

#include <cstdint>

// The likelihood-ratio statistic G^2 = 2 sum O ln(O / E) of the 2x2 table
// a b / c d (0 ln 0 = 0), with E the expected frequencies. Counts are not
// negative and no row or column total is 0.
long double LikelihoodRatioStatistic(std::int32_t a, std::int32_t b, std::int32_t c,
                                     std::int32_t d);
