#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <array>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// A stratum of a stratified set: the counts a, b, c, d of its table, laid
// out as a table of the independent design (groups in rows, the event in
// the first column).
using Stratum = std::array<std::int32_t, 4>;

// The most strata a set may hold; a set of more is an error record.
inline constexpr std::size_t MostStrata = 10000;

// The pooled measures of a set of strata. Member names are the names the
// report tool writes, in its order.
struct StratifiedMeasures {
    // Mantel-Haenszel's odds ratio with the Robins-Breslow-Greenland
    // interval, risk ratio with the Greenland-Robins interval, and risk
    // difference with Sato's.
    MeasureValue or_mh;
    MeasureValue or_mh_lower;
    MeasureValue or_mh_upper;
    MeasureValue rr_mh;
    MeasureValue rr_mh_lower;
    MeasureValue rr_mh_upper;
    MeasureValue rd_mh;
    MeasureValue rd_mh_lower;
    MeasureValue rd_mh_upper;
    // The Cochran-Mantel-Haenszel test with and without the continuity
    // correction, chi-square of one degree of freedom.
    MeasureValue cmh_chisq;
    MeasureValue cmh_p;
    MeasureValue cmh_chisq_uncorrected;
    MeasureValue cmh_p_uncorrected;
    // The Breslow-Day test of homogeneity with Tarone's correction, its
    // degrees of freedom, and without the correction.
    MeasureValue breslow_day_chisq;
    MeasureValue breslow_day_p;
    MeasureValue breslow_day_df;
    MeasureValue breslow_day_uncorrected_chisq;
    MeasureValue breslow_day_uncorrected_p;
    // The exact conditional test of a common odds ratio of 1 (the
    // distribution of the sum of the cells a given every margin), the
    // conditional maximum-likelihood estimate and the exact interval.
    MeasureValue exact_less;
    MeasureValue exact_greater;
    MeasureValue exact_two_sided;
    MeasureValue or_cmle;
    MeasureValue or_exact_lower;
    MeasureValue or_exact_upper;
};

// A kept stratum (n > 0) of a set, as a forest plot shows it: its sample
// odds ratio with Woolf's interval, Haldane-corrected (1/2 added to every
// cell) when a cell is 0, and its Mantel-Haenszel weight b c / n.
struct StratumDetail {
    Stratum counts;
    MeasureValue or_sample;
    MeasureValue or_woolf_lower;
    MeasureValue or_woolf_upper;
    MeasureValue weight;
    bool haldane = false;
};

struct StratifiedResult {
    StratifiedMeasures measures;
    // The strata kept (n > 0), in input order.
    std::vector<StratumDetail> strata;
    std::int64_t n = 0;
    // Empty when all went well, otherwise why values are missing (reasons
    // joined by "; ").
    std::string error;
};

// Every measure of a set of strata at the confidence level (0 < level < 1).
// More than MostStrata strata, or a negative count: every measure NA, and
// the reason. A stop request ends the exact values early: they are NA and
// the error says the computation was cancelled.
StratifiedResult ComputeStratifiedMeasures(std::span<const Stratum> strata,
                                           long double confidenceLevel, std::stop_token stop = {});
