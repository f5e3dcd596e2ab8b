/*
 * Computes the forest plot's layout as plain numbers. ForestGeometry first lets the strata and
 * both pooled intervals widen the range of decades, then limits it, and only then places ticks,
 * boxes and diamonds, since Position reads the final decades. Place holds what lies off the axis
 * to its ends, and Mark applies it to an estimate and its limits.
 */
#include "window/ForestGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsPositive(const MeasureValue& value) {
    return value.IsFinite() && value.value > 0;
}

// The decades, lowest and highest, that hold every positive finite value.
void Widen(const TForestInterval& interval, int& low, int& high) {
    // Zero, negative, infinite and undefined values have no place on a log scale and leave the
    // range as it is. An estimate of 25 has the logarithm 1.4 and raises `high` to 2.
    for (const MeasureValue* value : {&interval.Estimate, &interval.Lower, &interval.Upper})
        if (IsPositive(*value)) {
            const long double decade = std::log10(value->value);
            low = std::min(low, static_cast<int>(std::floor(decade)));
            high = std::max(high, static_cast<int>(std::ceil(decade)));
        }
}

// Built from digits, so no number formatting can bring in rounding or an exponent: decade 2 with
// multiple 1 gives "100", decade -2 with multiple 5 gives "0.05".
std::string DecadeLabel(int decade, int multiple) {
    if (decade >= 0) {
        std::string label = std::to_string(multiple);
        label.append(static_cast<std::size_t>(decade), '0');
        return label;
    }
    std::string label = "0.";
    label.append(static_cast<std::size_t>(-decade - 1), '0');
    return label + std::to_string(multiple);
}

} // namespace

// On an axis from 0.1 to 100, the value 1 lies at (0 + 1) / (2 + 1), a third of the way. The
// result is not clamped here.
double TForestGeometry::Position(long double oddsRatio) const {
    return static_cast<double>((std::log10(oddsRatio) - LowDecade) / (HighDecade - LowDecade));
}

namespace {

// Where a value lies, held to the axis (0 and below at its left end, infinity
// at its right); `beyond` tells whether it was held.
double Place(const TForestGeometry& geometry, const MeasureValue& value, bool& beyond) {
    double position = value.kind == MeasureValue::Kind::PlusInf ? 1 : 0;
    if (IsPositive(value))
        position = geometry.Position(value.value);
    beyond = !IsPositive(value) || position < 0 || position > 1;
    return std::clamp(position, 0.0, 1.0);
}

TForestMark Mark(const TForestGeometry& geometry, const TForestInterval& interval) {
    TForestMark mark;
    const MeasureValue& estimate = interval.Estimate;
    mark.Shown = estimate.kind != MeasureValue::Kind::NA;
    if (!mark.Shown)
        return mark;
    mark.Estimate = Place(geometry, estimate, mark.EstimateBeyond);
    // One missing limit drops both; the limits then fall on the estimate, so a shape drawn from
    // them has no width.
    mark.HasLimits = interval.Lower.kind != MeasureValue::Kind::NA &&
                     interval.Upper.kind != MeasureValue::Kind::NA;
    if (mark.HasLimits) {
        mark.Lower = Place(geometry, interval.Lower, mark.LowerBeyond);
        mark.Upper = Place(geometry, interval.Upper, mark.UpperBeyond);
    } else {
        mark.Lower = mark.Upper = mark.Estimate;
    }
    return mark;
}

} // namespace

TForestGeometry ForestGeometry(const std::vector<TForestStratum>& strata,
                               const TForestInterval& mantelHaenszel,
                               const TForestInterval& conditional, std::size_t mostRows) {
    TForestGeometry geometry;
    // These starting values keep at least two decades on the axis, so Position never divides by
    // zero.
    int low = -1;
    int high = 1;
    // Strata beyond `mostRows` count too, so the scale doesn't depend on how many rows are drawn.
    for (const TForestStratum& stratum : strata)
        Widen(stratum.OddsRatio, low, high);
    Widen(mantelHaenszel, low, high);
    Widen(conditional, low, high);
    geometry.LowDecade = std::max(low, -kMostDecades);
    geometry.HighDecade = std::min(high, kMostDecades);
    geometry.NoEffect = geometry.Position(1);

    // Few decades leave room for ticks at 2 and 5 times each.
    const bool fine = geometry.HighDecade - geometry.LowDecade <= 2;
    for (int decade = geometry.LowDecade; decade <= geometry.HighDecade; ++decade)
        for (const int multiple : {1, 2, 5}) {
            // At the highest decade, 2 and 5 times would lie past the end of the axis. From 0.1 to
            // 10 the ticks are 0.1, 0.2, 0.5, 1, 2, 5 and 10.
            if (multiple != 1 && (!fine || decade == geometry.HighDecade))
                continue;
            const long double value = multiple * std::pow(10.0L, decade);
            geometry.Ticks.push_back(
                {geometry.Position(value), value, DecadeLabel(decade, multiple)});
        }

    // Taken over all strata, drawn or not. A stratum with a positive weight therefore finds a
    // positive divisor below.
    long double heaviest = 0;
    for (const TForestStratum& stratum : strata)
        if (stratum.Weight.IsFinite())
            heaviest = std::max(heaviest, stratum.Weight.value);
    const std::size_t shown = std::min(strata.size(), mostRows);
    geometry.LeftOut = strata.size() - shown;
    for (std::size_t k = 0; k < shown; ++k) {
        const TForestStratum& stratum = strata[k];
        const bool weightZero = !(stratum.Weight.IsFinite() && stratum.Weight.value > 0);
        geometry.AnyHaldane |= stratum.Haldane;
        geometry.AnyWeightZero |= weightZero;
        // The side goes with the root of the weight: a quarter of the heaviest gives 0.8 * 0.5 =
        // 0.4, and from a sixteenth down the side stays at 0.2.
        TForestBox box{Mark(geometry, stratum.OddsRatio), kSmallestBox, weightZero,
                       stratum.Haldane};
        if (!weightZero)
            box.Side = std::max(kSmallestBox, kLargestBox * static_cast<double>(std::sqrt(
                                                                stratum.Weight.value / heaviest)));
        geometry.Strata.push_back(box);
    }
    geometry.MantelHaenszel = Mark(geometry, mantelHaenszel);
    geometry.Conditional = Mark(geometry, conditional);
    return geometry;
}
