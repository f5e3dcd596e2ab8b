#include "analysis/stratified/BreslowDay.h"

#include "analysis/conditional/FittedCell.h"
#include "analysis/numeric/ChiSquare.h"
#include "analysis/numeric/ShownProbability.h"
#include "analysis/stratified/CompensatedSum.h"
#include "analysis/stratified/StratumMargins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

struct FittedStratum {
    long double deviation; // a - A, the observed cell a minus the fitted one
    long double variance;  // 1 / (1/A + 1/B + 1/C + 1/D) of the fitted cells
};

// The fitted cells A, B, C, D of a stratum at psi, A D = psi B C with the
// stratum's margins. The root of the quadratic has the absolute error of
// the larger cells, which a small cell, formed as their difference from a
// margin, would take as its own relative error. So the root is polished by
// Newton's method in the smallest cell s: each of the others is s plus or
// minus an exact integer and at least s, so that none is formed by
// cancellation, and the residual A D - psi B C of a step, rounded at the
// size of A D, moves s by less than its own relative rounding.
FittedStratum FitStratum(const Stratum& stratum, long double psi) {
    const StratumMargins t(stratum);
    // Each fitted cell as base + sign x, x the fitted cell a.
    const std::array<std::int64_t, 4> base{0, t.n1, t.m1, t.n2 - t.m1};
    constexpr std::array<int, 4> sign{1, -1, -1, 1};
    const std::array<std::int64_t, 4> observed{t.a, t.b, t.c, t.d};

    const long double x =
        FittedCellOf(TableMargins(stratum[0], stratum[1], stratum[2], stratum[3]), psi);
    std::array<long double, 4> cells;
    for (int i = 0; i < 4; ++i)
        cells[i] = base[i] + sign[i] * x;
    const int j = static_cast<int>(std::min_element(cells.begin(), cells.end()) - cells.begin());

    // cell i = offset[i] + direction[i] s with s the cell j.
    std::array<long double, 4> offset;
    std::array<int, 4> direction;
    for (int i = 0; i < 4; ++i) {
        direction[i] = sign[i] * sign[j];
        offset[i] = static_cast<long double>(base[i] - direction[i] * base[j]);
    }
    long double s = cells[j];
    const auto cellsAt = [&](long double v) {
        for (int i = 0; i < 4; ++i)
            cells[i] = offset[i] + direction[i] * v;
    };
    // Newton converges quadratically from the root of the quadratic; a few
    // steps more than it needs are a bound, not a count.
    for (int step = 0; step < 8; ++step) {
        cellsAt(s);
        const long double g = cells[0] * cells[3] - psi * cells[1] * cells[2];
        const long double slope = sign[j] * (cells[0] + cells[3] + psi * (cells[1] + cells[2]));
        const long double next = s - g / slope;
        const long double change = std::fabs(next - s);
        // The root lies strictly inside the interval, every cell positive.
        s = next > 0 ? next : s / 2;
        if (change <= s * 0x1p-60L)
            break;
    }
    cellsAt(s);
    const long double inverse = 1 / cells[0] + 1 / cells[1] + 1 / cells[2] + 1 / cells[3];
    return {sign[j] * (observed[j] - s), 1 / inverse};
}

MeasureValue ChiSquareProbability(long double chisq, std::int32_t df) {
    return MeasureValue::Of(ShownProbability(ChiSquareUpper(df, chisq)));
}

} // namespace

void FillBreslowDayTest(std::span<const Stratum> strata, const MeasureValue& oddsRatio,
                        StratifiedMeasures& measures) {
    std::int32_t informative = 0;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        informative += t.n1 > 0 && t.n2 > 0 && t.m1 > 0 && t.m2 > 0;
    }
    if (informative < 2)
        return;
    const std::int32_t df = informative - 1;
    measures.breslow_day_df = MeasureValue::Of(df);
    if (!oddsRatio.IsFinite() || oddsRatio.value == 0)
        return;

    long double uncorrected = 0, variance = 0;
    CompensatedSum deviation;
    for (const Stratum& stratum : strata) {
        const StratumMargins t(stratum);
        if (t.n1 == 0 || t.n2 == 0 || t.m1 == 0 || t.m2 == 0)
            continue;
        const FittedStratum fitted = FitStratum(stratum, oddsRatio.value);
        uncorrected += fitted.deviation * fitted.deviation / fitted.variance;
        variance += fitted.variance;
        deviation.Add(fitted.deviation);
    }
    const long double total = deviation.Value();
    // By Cauchy-Schwarz Tarone's term is at most the sum; rounding may not
    // take the difference below 0.
    const long double chisq = std::max(uncorrected - total * total / variance, 0.0L);
    measures.breslow_day_chisq = MeasureValue::Of(chisq);
    measures.breslow_day_p = ChiSquareProbability(chisq, df);
    measures.breslow_day_uncorrected_chisq = MeasureValue::Of(uncorrected);
    measures.breslow_day_uncorrected_p = ChiSquareProbability(uncorrected, df);
}
