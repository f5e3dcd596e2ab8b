#pragma once

#include "analysis/power/ExactPower.h"

#include <cstdint>
#include <functional>
#include <gmpxx.h>

// The exact power of the tests conditional on both margins (Fisher's three,
// mid-p, chi-square, Yates), computed independently of the program by
// enumerating every table (i, j): the binomial probabilities, the
// hypergeometric ones and Fisher's and the mid-p tail sums are exact
// rationals of the extended values given, chi-square's probability is
// erfc(sqrt(x / 2)) of the exact rational statistic at 256 bits, and a table
// is rejected when its p-value is at most alpha.
struct ReferencePowerResult {
    mpq_class power;
    // The smallest |p - alpha| / alpha over the tables: a decision closer
    // than rounding could sway is no test of the program.
    double nearestToLevel;
};

ReferencePowerResult ReferencePower(PowerTest test, long double alpha, long double p1,
                                    long double p2, std::int64_t n1, std::int64_t n2);

// The exact power over the tables (i, j) that rejected(i, j) names: the sum
// of their binomial probabilities, exact rationals of the extended p1, p2.
mpq_class PowerOverTables(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                          const std::function<bool(std::int64_t, std::int64_t)>& rejected);

// The exact value of an extended number.
mpq_class ExactRational(long double x);
