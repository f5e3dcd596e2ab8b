#pragma once

#include <cstdint>
#include <string>

// The two ways numbers become text: plain decimal digits for integers, and the
// general number format with 15 significant digits for reals.

// Decimal digits with a leading "-" for negatives; no "+", no separators.
std::string FormatInteger(std::int64_t value);

// Fixed notation for magnitudes (after rounding) from 0.0001 up to 10^15 - 1,
// scientific notation ("1.5E-5", "1E15") otherwise; trailing zeros dropped.
// The separator is an argument: the report uses the locale's, while every
// value handed to a numeric field uses '.', the only point the field knows.
std::string FormatGeneral(long double x, char decimalSeparator);
