/*
 * Supplies the table of effect size rows, their translated texts and the test for an NNT interval
 * that has to be read in two pieces. A row points to members of EffectMeasures instead of holding
 * values, so the table is built without any measures and the caller applies the pointers to the
 * set it shows. Captions stay source texts until RowLabel or RowMethod translates them.
 */
#include "window/EffectRows.h"

#include <QCoreApplication>

namespace {

// An infinity counts by its sign; NA and 0 are neither Positive nor Negative.
bool Positive(const MeasureValue& value) {
    return value.kind == MeasureValue::Kind::PlusInf || (value.IsFinite() && value.value > 0);
}

bool Negative(const MeasureValue& value) {
    return value.kind == MeasureValue::Kind::MinusInf || (value.IsFinite() && value.value < 0);
}

} // namespace

std::array<TEffectRow, kEffectRowCount> EffectRows(bool haldaneCorrected, bool upperTail) {
    using M = EffectMeasures;
    const char* const sampleLabel = QT_TRANSLATE_NOOP("EffectRows", "オッズ比（標本）");
    // Both variants carry the name OrSample and the same caption, so the row keeps its identity
    // whether or not the values are corrected.
    const TEffectRow sample =
        haldaneCorrected ? TEffectRow{"OrSample",           sampleLabel,          &M::or_haldane,
                                      &M::or_haldane_lower, &M::or_haldane_upper, "Woolf"}
                         : TEffectRow{"OrSample",         sampleLabel,        &M::or_sample,
                                      &M::or_woolf_lower, &M::or_woolf_upper, "Woolf"};
    // The methods named after their authors read the same in every language.
    return {{
        {"OrCmle", QT_TRANSLATE_NOOP("EffectRows", "オッズ比（条件付き最尤推定）"), &M::or_cmle,
         &M::or_exact_lower, &M::or_exact_upper, QT_TRANSLATE_NOOP("EffectRows", "正確")},
        sample,
        {"Rr", QT_TRANSLATE_NOOP("EffectRows", "リスク比"), &M::rr, &M::rr_katz_lower,
         &M::rr_katz_upper, "Katz"},
        {"Rd", QT_TRANSLATE_NOOP("EffectRows", "リスク差"), &M::rd, &M::rd_newcombe_lower,
         &M::rd_newcombe_upper, "Newcombe"},
        {"Nnt", QT_TRANSLATE_NOOP("EffectRows", "NNT（治療必要数）"), &M::nnt, &M::nnt_lower,
         &M::nnt_upper, "Altman"},
        {"Phi", QT_TRANSLATE_NOOP("EffectRows", "φ係数"), &M::phi},
        {"MidpTwoSided", QT_TRANSLATE_NOOP("EffectRows", "mid-p（両側）"), &M::midp_two_sided,
         nullptr, nullptr, "", true},
        {"MidpOneSided", QT_TRANSLATE_NOOP("EffectRows", "mid-p（片側）"),
         upperTail ? &M::midp_greater : &M::midp_less, nullptr, nullptr, "", true},
    }};
}

QString RowLabel(const TEffectRow& row) {
    return QCoreApplication::translate("EffectRows", row.Label);
}

QString RowMethod(const TEffectRow& row) {
    return QCoreApplication::translate("EffectRows", row.Method);
}

bool NntIntervalPassesThroughInfinity(const EffectMeasures& measures) {
    // A risk difference from -0.1 to 0.2 gives the limits 5 and -10, hence true; one from 0.1 to
    // 0.2 gives 5 and 10, hence false.
    return Positive(measures.nnt_lower) && Negative(measures.nnt_upper);
}

QString NntThroughInfinityNote() {
    return QCoreApplication::translate("EffectRows",
                                       "区間は無限大を通ります：\nNNT ≥ 下限 または\nNNT ≤ 上限");
}
