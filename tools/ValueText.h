#pragma once

#include "analysis/MeasureValue.h"

#include <string>
#include <string_view>

// How the tsv and json formats write a value.

// A real with 17 significant digits, correctly rounded from the extended
// value, as printf's "%.17Lg" writes it in the C locale: trailing zeros
// dropped, scientific notation ("1.5e-05", "1e+20") below 10^-4 and from
// 10^17 on.
void AppendReal(std::string& out, long double x);

// "NA", "Inf" or "-Inf" for the values that are no finite number.
std::string_view MeasureWord(MeasureValue::Kind kind);
