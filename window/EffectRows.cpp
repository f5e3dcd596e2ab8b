/*
 * Ties each row's name and caption to the EffectMeasures members it shows, so that layout and
 * values are driven from one table.
 */
#include "window/EffectRows.h"

std::array<TEffectRow, kEffectRowCount> EffectRows(bool haldaneCorrected, bool upperTail) {
    using M = EffectMeasures;
    // Estimate and both limits switch together, while name and caption stay the same, so a field
    // created for one case can show the other.
    const TEffectRow sample =
        haldaneCorrected ? TEffectRow{"OrSample",           "オッズ比（標本）",   &M::or_haldane,
                                      &M::or_haldane_lower, &M::or_haldane_upper, "Woolf"}
                         : TEffectRow{"OrSample",         "オッズ比（標本）", &M::or_sample,
                                      &M::or_woolf_lower, &M::or_woolf_upper, "Woolf"};
    // Callers match these rows to their fields by index, so the order must not depend on the
    // flags.
    return {{
        {"OrCmle", "オッズ比（条件付き最尤推定）", &M::or_cmle, &M::or_exact_lower,
         &M::or_exact_upper, "正確"},
        sample,
        {"Rr", "リスク比", &M::rr, &M::rr_katz_lower, &M::rr_katz_upper, "Katz"},
        {"Rd", "リスク差", &M::rd, &M::rd_newcombe_lower, &M::rd_newcombe_upper, "Newcombe"},
        {"Nnt", "NNT（治療必要数）", &M::nnt},
        {"Phi", "φ係数", &M::phi},
        {"MidpTwoSided", "mid-p（両側）", &M::midp_two_sided, nullptr, nullptr, "", true},
        {"MidpOneSided", "mid-p（片側）", upperTail ? &M::midp_greater : &M::midp_less, nullptr,
         nullptr, "", true},
    }};
}
