#pragma once

#include "analysis/conditional/TableMargins.h"
#include "analysis/numeric/ExtendedPrecision.h"

#include <cstdint>

// The cells of the table with the margins of m whose cell a is i. Each is
// below 2^33 and every product of two is below 2^64, so it is formed in
// unsigned 64-bit integers and converted exactly to the 64-bit significand:
// one load onto the x87 stack per product.
struct TableCells {
    std::int64_t i, b, c, d;
    TableCells(const TableMargins& m, std::int64_t cellA)
        : i(cellA), b(m.row1 - cellA), c(m.column1 - cellA), d(m.n - m.row1 - m.column1 + cellA) {}

    // w(i + 1) / w(i) (Step +1) or w(i - 1) / w(i) (Step -1) at psi = 1, as
    // numerator and denominator, exactly as integers.
    template <int Step> std::uint64_t NumeratorProduct() const {
        return Step > 0 ? Product(b, c) : Product(i, d);
    }
    template <int Step> std::uint64_t DenominatorProduct() const {
        return Step > 0 ? Product(i + 1, d + 1) : Product(b + 1, c + 1);
    }
    // With Signed, for ranges whose products are below 2^63 (see below).
    template <int Step, bool Signed = false> long double Ratio() const {
        return Load<Signed>(NumeratorProduct<Step>()) / Load<Signed>(DenominatorProduct<Step>());
    }
    // A product as an extended value: signed, where it is below 2^63, x87
    // loads it without the correction an unsigned one takes.
    template <bool Signed> static long double Load(std::uint64_t product) {
        return Signed ? static_cast<long double>(static_cast<std::int64_t>(product))
                      : static_cast<long double>(product);
    }
    template <int Step> void Move() { i += Step, b -= Step, c -= Step, d += Step; }

    // Whether every product of the range stays below 2^63, where the signed
    // load is exact: each pairs a cell of at most hi + 1 with one of at most
    // n + 1 (within the capacity always).
    static bool ProductsBelow2To63(const TableMargins& m) {
        return static_cast<long double>(m.hi + 1) * static_cast<long double>(m.n + 1) < 0x1p63L;
    }

private:
    static std::uint64_t Product(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y);
    }
};
