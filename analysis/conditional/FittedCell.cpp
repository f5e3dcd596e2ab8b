#include "analysis/conditional/FittedCell.h"

#include "analysis/numeric/ExtendedExp.h"

#include <algorithm>
#include <array>
#include <cmath>

long double FittedCellOf(const TableMargins& m, long double psi) {
    // The root in [lo, hi] of (1 - psi) x^2 + (n2 - m1 + psi (n1 + m1)) x
    // - psi n1 m1 = 0, by the form of the quadratic formula that adds
    // numbers of one sign, the other root the constant over the first.
    const long double lo = static_cast<long double>(m.lo), hi = static_cast<long double>(m.hi);
    const long double n1 = static_cast<long double>(m.row1),
                      m1 = static_cast<long double>(m.column1);
    const long double n2 = static_cast<long double>(m.n - m.row1);
    const long double a2 = 1 - psi, a1 = (n2 - m1) + psi * (n1 + m1), a0 = -psi * (n1 * m1);
    long double x = n1 * m1 / static_cast<long double>(m.n);
    if (a2 != 0) {
        const long double q =
            -(a1 + std::copysign(std::sqrt(std::max(a1 * a1 - 4 * a2 * a0, 0.0L)), a1)) / 2;
        const long double first = q / a2, second = q != 0 ? a0 / q : first;
        const auto distance = [&](long double r) { return std::fabs(std::clamp(r, lo, hi) - r); };
        x = distance(first) <= distance(second) ? first : second;
    }
    return std::clamp(x, lo, hi);
}

FittedCell FittedCellAt(const TableMargins& m, long double t) {
    // Past e^+-700 the fitted cell lies within e^-700 of an end of the range.
    if (std::fabs(t) > 700)
        return {static_cast<long double>(t > 0 ? m.hi : m.lo), 0};
    const long double x = FittedCellOf(m, ExtendedExp(t));
    const long double n1 = static_cast<long double>(m.row1),
                      m1 = static_cast<long double>(m.column1);
    const long double n2 = static_cast<long double>(m.n - m.row1);
    const std::array<long double, 4> cells{x, n1 - x, m1 - x, (n2 - m1) + x};
    if (*std::min_element(cells.begin(), cells.end()) <= 0)
        return {x, 0};
    return {x, 1 / (1 / cells[0] + 1 / cells[1] + 1 / cells[2] + 1 / cells[3])};
}
