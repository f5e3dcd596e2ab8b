#pragma once

#include <cstdint>
#include <optional>

// A positive value rounded correctly (ties to even) to 17 significant
// decimal digits: digits * 10^(exponent - 16), 10^16 <= digits < 10^17.
struct DecimalDigits {
    std::uint64_t digits;
    int exponent; // of the leading digit
};

// The 17 digits of a positive finite long double by exact integer arithmetic,
// which, unlike the library's formatting of long double, takes no lock and so
// scales over threads. Nothing for values from 10^44 on, which no record
// holds (the caller formats those by the library).
std::optional<DecimalDigits> SeventeenDigits(long double x);
