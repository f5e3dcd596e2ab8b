#pragma once

#include "analysis/numeric/MeasureValue.h"

// The measures of one table of n pairs, each pair observed twice: a both
// yes, b first yes and second no, c first no and second yes, d both no; the
// m = b + c discordant pairs decide McNemar's tests and the paired odds
// ratio. Member names are the names the report tool writes, in its order.
struct PairedMeasures {
    // The two proportions of yes, (a + b) / n and (a + c) / n.
    MeasureValue p1;
    MeasureValue p2;
    // (b - c)^2 / m and with the continuity correction, max(0, |b - c| - 1)^2
    // / m, with their chi-square probabilities of one degree of freedom.
    MeasureValue mcnemar_chisq;
    MeasureValue mcnemar_p;
    MeasureValue mcnemar_cc_chisq;
    MeasureValue mcnemar_cc_p;
    // With B ~ Bin(m, 1/2): P(B <= b), P(B >= b), twice the smaller (at most
    // 1), and the mid-p probability.
    MeasureValue mcnemar_exact_less;
    MeasureValue mcnemar_exact_greater;
    MeasureValue mcnemar_exact_two_sided;
    MeasureValue mcnemar_midp_two_sided;
    // b / c, the conditional odds ratio of matched pairs, with the odds of
    // the exact and mid-p limits of the proportion b of m, and Wald's.
    MeasureValue or_paired;
    MeasureValue or_paired_exact_lower;
    MeasureValue or_paired_exact_upper;
    MeasureValue or_paired_midp_lower;
    MeasureValue or_paired_midp_upper;
    MeasureValue or_paired_wald_lower;
    MeasureValue or_paired_wald_upper;
    // p1 - p2 = (b - c) / n, with Wald's interval, Newcombe's square-and-add
    // interval with the corrected and with the raw phi, and Tango's score
    // interval.
    MeasureValue rd_paired;
    MeasureValue rd_paired_wald_lower;
    MeasureValue rd_paired_wald_upper;
    MeasureValue rd_paired_newcombe_lower;
    MeasureValue rd_paired_newcombe_upper;
    MeasureValue rd_paired_newcombe_rawphi_lower;
    MeasureValue rd_paired_newcombe_rawphi_upper;
    MeasureValue rd_paired_tango_lower;
    MeasureValue rd_paired_tango_upper;
};
