#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <array>

// The effect sizes the window shows, one row each: what the effect area lays
// out and what Copy writes into its table.
struct TEffectRow {
    const char* Name;  // the stem of the row's object names
    const char* Label; // the row's caption
    MeasureValue EffectMeasures::*Estimate;
    MeasureValue EffectMeasures::*Lower = nullptr; // no interval when null
    MeasureValue EffectMeasures::*Upper = nullptr;
    const char* Method = "";
    bool Probability = false;
};

inline constexpr std::size_t kEffectRowCount = 8;

// The sample odds ratio row shows the Haldane-corrected values when the
// measures were corrected; the one-sided mid-p is the tail the one-sided
// Fisher probability takes: the upper one when ad >= bc.
std::array<TEffectRow, kEffectRowCount> EffectRows(bool haldaneCorrected, bool upperTail);
