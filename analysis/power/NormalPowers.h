#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <cstdint>

// The normal approximations of the power of a test of p1 = p2 with the
// normal quantile z (z_(1 - alpha/2) two-sided, z_(1 - alpha) one-sided):
//   pooled:  Phi((|p1 - p2| - z sqrt(pbar (1 - pbar) (1/n1 + 1/n2)))
//                / sqrt(p1 (1 - p1) / n1 + p2 (1 - p2) / n2)),
//            pbar = (n1 p1 + n2 p2) / (n1 + n2);
//   arcsine: Phi(|2 asin sqrt(p1) - 2 asin sqrt(p2)| sqrt(n1 n2 / (n1 + n2)) - z).
// Where the pooled form's denominator is 0 (p1 and p2 each 0 or 1) Phi is
// taken at +-infinity by the sign of the numerator, and is NA when the
// numerator is 0 too.
MeasureValue PooledNormalPower(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                               long double z);
MeasureValue ArcsineNormalPower(long double p1, long double p2, std::int64_t n1, std::int64_t n2,
                                long double z);
