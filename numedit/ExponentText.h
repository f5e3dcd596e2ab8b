#pragma once

#include "numedit/NumEditText.h"

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between exponent notation and plain decimals for the numeric
// field's exponent variant. Texts that are not in the expected shape pass
// unchanged; neither conversion fails.

namespace ExponentText {

// "1.5E3" -> "1500", "1.23E-5" -> "0.0000123". A run of zeros that the
// exponent calls for is written with at most `maxZeros` zeros: a field whose
// limits cannot tell more zeros apart normalises the shortened text exactly
// as the full one, and a huge exponent never builds a huge text.
std::string ExponentToDecimal(std::string_view s, std::size_t maxZeros,
                              const NumEditText::TNumberRules& rules = NumEditText::PlainRules());

// The `maxZeros` for a field with these digit limits: the zeros its limits can
// tell apart, and never fewer than the general number format can ask for, so
// that every text the program itself writes converts in full.
std::size_t ZerosWorthWriting(int integerLength, int decimalLength);

// ExponentToDecimal with the zeros worth writing for a field of these limits.
std::string
ExponentToFieldDecimal(std::string_view s, int integerLength, int decimalLength,
                       const NumEditText::TNumberRules& rules = NumEditText::PlainRules());

// An edit text back to exponent notation when its magnitude is 10 or more or
// below 1: "1500" -> "1.5E3", "0.05" -> "5E-2"; other texts unchanged.
std::string DecimalToExponent(std::string_view s,
                              const NumEditText::TNumberRules& rules = NumEditText::PlainRules());

} // namespace ExponentText
