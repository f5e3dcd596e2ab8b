#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <cstddef>
#include <string>
#include <vector>

// The geometry of the forest plot of a set of strata, apart from any drawing:
// the log scale of odds ratios, each stratum's box and interval on it, the
// pooled estimates' diamonds. Places along the axis are fractions of its
// length (0 at its left end, 1 at its right); sizes across a row are
// fractions of the row's height.

// An odds ratio with its confidence limits.
struct TForestInterval {
    MeasureValue Estimate;
    MeasureValue Lower;
    MeasureValue Upper;
};

struct TForestStratum {
    TForestInterval OddsRatio;
    // Its Mantel-Haenszel weight b c / n.
    MeasureValue Weight;
    // Half added to every cell, as a cell is 0.
    bool Haldane = false;
};

// The scale spans whole decades around every estimate and limit and the line
// of no effect, at least one decade either side of 1 and at most kMostDecades.
inline constexpr int kMostDecades = 3;

// An interval placed on the axis. A limit or estimate beyond the scale (0 and
// infinity too) is at the end of the axis and marked: the plot draws an arrow.
struct TForestMark {
    bool Shown = false; // the estimate is defined
    double Estimate = 0;
    double Lower = 0;
    double Upper = 0;
    bool HasLimits = false;
    bool LowerBeyond = false;
    bool UpperBeyond = false;
    bool EstimateBeyond = false;
};

struct TForestBox {
    TForestMark Mark;
    // The side of the box: its area is proportional to the weight, the
    // heaviest stratum's side kLargestBox; a stratum of weight 0 (or none)
    // has the smallest, kSmallestBox.
    double Side = 0;
    bool WeightZero = false;
    bool Haldane = false;
};

inline constexpr double kLargestBox = 0.8;
inline constexpr double kSmallestBox = 0.2;

struct TForestTick {
    double Position;
    long double Value;
    std::string Label; // "0.01", "0.5", "1", "10"
};

struct TForestGeometry {
    int LowDecade = -1; // the axis runs from 10^LowDecade to 10^HighDecade
    int HighDecade = 1;
    std::vector<TForestTick> Ticks;
    double NoEffect = 0.5; // the place of 1
    // The strata drawn, the first `mostRows`, in their order.
    std::vector<TForestBox> Strata;
    std::size_t LeftOut = 0;
    TForestMark MantelHaenszel;
    TForestMark Conditional;
    bool AnyHaldane = false;
    bool AnyWeightZero = false;

    // The place of a positive odds ratio within the scale.
    double Position(long double oddsRatio) const;
};

TForestGeometry ForestGeometry(const std::vector<TForestStratum>& strata,
                               const TForestInterval& mantelHaenszel,
                               const TForestInterval& conditional, std::size_t mostRows);
