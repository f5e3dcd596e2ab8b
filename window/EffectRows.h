#pragma once

#include "analysis/measures/EffectMeasures.h"

#include <QString>
#include <array>

// The effect sizes the window shows, one row each: what the effect area lays
// out and what Copy writes into its table. Label and Method are source texts
// of the "EffectRows" translation context (see RowLabel, RowMethod).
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

// The row's caption and its interval's method in the window's language.
QString RowLabel(const TEffectRow& row);
QString RowMethod(const TEffectRow& row);

// NNT's interval passes through infinity when the risk difference's interval
// holds 0: its lower limit 1/U is then positive, its upper limit 1/L negative,
// and the interval is NNT >= 1/U or NNT <= 1/L.
bool NntIntervalPassesThroughInfinity(const EffectMeasures& measures);
// What the window says of such an interval.
QString NntThroughInfinityNote();
