#pragma once

#include "analysis/numeric/MeasureValue.h"

// Effect sizes, their confidence intervals and the further tests of one 2x2
// table a b / c d (rows: the two groups; columns: event / no event). Member
// names are the names the report tool writes.
struct EffectMeasures {
    // Fisher's exact probabilities for every table of 32-bit counts: within
    // FisherTableCapacity the values FisherExact gives, beyond it summed over
    // the window of the distribution that decides them.
    MeasureValue fisher_two_sided;
    MeasureValue fisher_one_sided;
    MeasureValue fisher_less;
    MeasureValue fisher_greater;
    MeasureValue midp_less;
    MeasureValue midp_greater;
    MeasureValue midp_two_sided;
    MeasureValue g2;
    MeasureValue g2_p;
    MeasureValue or_sample;
    MeasureValue or_woolf_lower;
    MeasureValue or_woolf_upper;
    MeasureValue or_haldane;
    MeasureValue or_haldane_lower;
    MeasureValue or_haldane_upper;
    MeasureValue or_cmle;
    MeasureValue or_exact_lower;
    MeasureValue or_exact_upper;
    MeasureValue or_midp_lower;
    MeasureValue or_midp_upper;
    MeasureValue or_mue;
    MeasureValue rr;
    MeasureValue rr_katz_lower;
    MeasureValue rr_katz_upper;
    MeasureValue rr_haldane;
    MeasureValue rr_haldane_lower;
    MeasureValue rr_haldane_upper;
    MeasureValue rd;
    MeasureValue rd_wald_lower;
    MeasureValue rd_wald_upper;
    MeasureValue rd_newcombe_lower;
    MeasureValue rd_newcombe_upper;
    MeasureValue nnt;
    MeasureValue phi;
    // NNT's interval from the risk difference's Newcombe limits (L, U):
    // 1/U and 1/L. Where the difference's interval holds 0 the lower limit is
    // positive and the upper negative: the interval passes through infinity,
    // NNT >= 1/U or NNT <= 1/L.
    MeasureValue nnt_lower;
    MeasureValue nnt_upper;
    // True when any cell was 0 and the Haldane values had 1/2 added to every
    // cell (otherwise they equal the plain ones).
    bool haldane_corrected = false;
};
