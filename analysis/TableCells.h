#pragma once

#include "analysis/FisherProbabilities.h"

#include <cstdint>

// The cells of the table with the margins of m whose cell a is i. Each is
// below 2^33 and every product of two is below 2^64, so it is formed in
// unsigned 64-bit integers and converted exactly to the 64-bit significand:
// one load onto the x87 stack per product, where loading both cells and
// multiplying them there took a quarter more time for a walk.
struct TableCells {
    std::int64_t i, b, c, d;
    TableCells(const FisherMargins& m, std::int64_t cellA)
        : i(cellA), b(m.row1 - cellA), c(m.column1 - cellA), d(m.n - m.row1 - m.column1 + cellA) {}

    // w(i + 1) / w(i) (Step +1) or w(i - 1) / w(i) (Step -1) at psi = 1, as
    // numerator and denominator.
    template <int Step> long double Numerator() const {
        return Step > 0 ? Product(b, c) : Product(i, d);
    }
    template <int Step> long double Denominator() const {
        return Step > 0 ? Product(i + 1, d + 1) : Product(b + 1, c + 1);
    }
    template <int Step> long double Ratio() const {
        return Numerator<Step>() / Denominator<Step>();
    }
    template <int Step> void Move() { i += Step, b -= Step, c -= Step, d += Step; }

private:
    static long double Product(std::int64_t x, std::int64_t y) {
        return static_cast<long double>(static_cast<std::uint64_t>(x) *
                                        static_cast<std::uint64_t>(y));
    }
};
