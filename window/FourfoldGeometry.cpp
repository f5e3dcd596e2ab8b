#include "window/FourfoldGeometry.h"

#include "analysis/measures/ClosedFormMeasures.h"

#include <cmath>

namespace {

// The one table with all margins 1/2 and the odds ratio
// (diagonalRoot / offDiagonalRoot)^2: x, 1/2 - x / 1/2 - x, x with
// x / (1/2 - x) = diagonalRoot / offDiagonalRoot. Fitting the rows and the
// columns in turn (iterative proportional fitting) converges to it.
std::array<long double, 4> StandardCells(long double diagonalRoot, long double offDiagonalRoot) {
    const long double x = diagonalRoot / (2 * (diagonalRoot + offDiagonalRoot));
    return {x, 0.5L - x, 0.5L - x, x};
}

std::array<long double, 4> RadiiOf(const std::array<long double, 4>& cells) {
    std::array<long double, 4> radii{};
    for (std::size_t i = 0; i < cells.size(); ++i)
        radii[i] = std::sqrt(2 * cells[i]);
    return radii;
}

} // namespace

TFourfoldGeometry FourfoldGeometry(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                   long double z) {
    TFourfoldGeometry geometry;
    if (a < 0 || b < 0 || c < 0 || d < 0) {
        geometry.State = TFourfoldState::NegativeCount;
        return geometry;
    }
    if (a == 0 && b == 0 && c == 0 && d == 0) {
        geometry.State = TFourfoldState::AllZero;
        return geometry;
    }
    // The square roots of the two diagonal products; the odds ratio is the
    // square of their quotient. Both are 0 exactly when a row or column is empty.
    const long double diagonal = std::sqrt(static_cast<long double>(a) * d);
    const long double offDiagonal = std::sqrt(static_cast<long double>(b) * c);
    if (diagonal + offDiagonal == 0) {
        geometry.State = TFourfoldState::EmptyMargin;
        return geometry;
    }
    geometry.State = TFourfoldState::Standardised;
    geometry.Cells = StandardCells(diagonal, offDiagonal);
    geometry.Radii = RadiiOf(geometry.Cells);
    EffectMeasures woolf;
    FillClosedFormMeasures(a, b, c, d, z, woolf);
    if (woolf.or_woolf_lower.IsFinite() && woolf.or_woolf_upper.IsFinite()) {
        geometry.HasRings = true;
        geometry.LowerRing = RadiiOf(StandardCells(std::sqrt(woolf.or_woolf_lower.value), 1));
        geometry.UpperRing = RadiiOf(StandardCells(std::sqrt(woolf.or_woolf_upper.value), 1));
    }
    return geometry;
}
