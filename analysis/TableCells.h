#pragma once

#include "analysis/FisherProbabilities.h"

#include <cstdint>

// The cells of the table with the margins of m whose cell a is i; every
// product of two of them is below 2^64, and so is exact in 64-bit integers
// and in the 64-bit significand.
struct TableCells {
    std::uint64_t i, b, c, d;
    TableCells(const FisherMargins& m, std::int64_t cellA)
        : i(cellA), b(m.row1 - cellA), c(m.column1 - cellA), d(m.n - m.row1 - m.column1 + cellA) {}

    // w(i + 1) / w(i) (Step +1) or w(i - 1) / w(i) (Step -1) at psi = 1, as
    // numerator and denominator.
    template <int Step> long double Numerator() const {
        return static_cast<long double>(Step > 0 ? b * c : i * d);
    }
    template <int Step> long double Denominator() const {
        return static_cast<long double>(Step > 0 ? (i + 1) * (d + 1) : (b + 1) * (c + 1));
    }
    template <int Step> long double Ratio() const {
        return Numerator<Step>() / Denominator<Step>();
    }
    template <int Step> void Move() { i += Step, b -= Step, c -= Step, d += Step; }
};
