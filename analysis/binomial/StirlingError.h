#pragma once

#include <cstdint>

// d(n) = ln n! - (n + 1/2) ln n + n - ln(2 pi) / 2, the error of Stirling's
// formula, for n >= 0 (d(0) = 0 stands for the count 0, which never enters
// a formula through it): below 16 a table, from there its asymptotic
// series, within a unit in the last place of d(n) <= 0.084.
long double StirlingError(std::int64_t n);
