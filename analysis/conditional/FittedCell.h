#pragma once

#include "analysis/conditional/TableMargins.h"

// The normal approximation of the distribution of cell a at the tilt t
// (psi = e^t): the fitted cell A in [lo, hi] with A D = psi B C and the
// table's margins, about the mean, and 1 / (1/A + 1/B + 1/C + 1/D), about
// the variance (0 where a fitted cell is 0). In closed form, for telling the
// size of a distribution before any of its weights is formed.
struct FittedCell {
    long double cell, variance;
};
FittedCell FittedCellAt(const TableMargins& m, long double t);
// The fitted cell alone at the odds ratio psi itself (finite, positive).
long double FittedCellOf(const TableMargins& m, long double psi);
