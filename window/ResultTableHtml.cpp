/*
 * Writes the window's results row by row into an HTML table and checks, before a test or an effect
 * size is written, which counts and level it was computed for. ResultTableHtml drives one
 * short-lived TResultTable: counts and expected frequencies, then the tests, then the effect sizes
 * if there are any, and Html at the end. A value that cannot be shown goes through Omitted, which
 * hands its reason to FOmissions; the closing note is made from what was gathered there, so Html
 * has to follow all the rows.
 */
#include "window/ResultTableHtml.h"

#include "analysis/numeric/NumberFormat.h"
#include "window/HtmlTable.h"

#include <QCoreApplication>

namespace {

// The rows of the table, each value either written or left out with its
// reason.
class TResultTable {
    // The texts are translated in the context ResultTableHtml, which is not the name of this
    // class; renaming the context would lose their translations.
    Q_DECLARE_TR_FUNCTIONS(ResultTableHtml)

public:
    // The table and the test origins are held by reference and must outlive this object; the
    // counts are taken once, and all later comparisons are made with them.
    TResultTable(const TTableAnalysis& table, const TTestOrigins& tests, char separator)
        : FTable(table), FTests(tests), FCounts(CountsOf(table)), FSeparator(separator) {}

    void AddTable();
    void AddTests();
    void AddEffects(const TShownEffects& effects, long double levelPercent);
    std::string Html();

private:
    std::string Utf8(const QString& text) const { return text.toStdString(); }
    std::string Number(long double x) const { return FormatGeneral(x, FSeparator); }
    std::string Measure(const MeasureValue& value) const {
        return value.IsFinite() ? Number(value.value) : std::string(MeasureWord(value.kind));
    }
    std::string Omitted(TOmission why) { return FOmissions.Omitted(why); }
    // A test's result, written when it was computed for this table.
    std::string TestResult(const std::optional<TCounts>& origin, long double value);
    std::string FisherResult(const std::optional<TCounts>& origin, long double probability);

    const TTableAnalysis& FTable;
    const TTestOrigins& FTests;
    const TCounts FCounts;
    const char FSeparator;
    TOmissions FOmissions;
    THtmlTable FHtml;
};

void TResultTable::AddTable() {
    const auto integer = [](std::int64_t value) { return FormatInteger(value); };
    FHtml.Row({Utf8(tr("度数 a（行1・列1）")), integer(FTable.a)});
    FHtml.Row({Utf8(tr("度数 b（行1・列2）")), integer(FTable.b)});
    FHtml.Row({Utf8(tr("度数 c（行2・列1）")), integer(FTable.c)});
    FHtml.Row({Utf8(tr("度数 d（行2・列2）")), integer(FTable.d)});
    FHtml.Row({Utf8(tr("行1の合計 n1_")), integer(FTable.n1_)});
    FHtml.Row({Utf8(tr("行2の合計 n2_")), integer(FTable.n2_)});
    FHtml.Row({Utf8(tr("列1の合計 n_1")), integer(FTable.n_1)});
    FHtml.Row({Utf8(tr("列2の合計 n_2")), integer(FTable.n_2)});
    FHtml.Row({Utf8(tr("総度数 n")), integer(FTable.n)});
    // An empty table has no expected frequencies; the record keeps those of
    // the table before it.
    const auto expected = [&](long double value) {
        return FTable.n == 0 ? Omitted(TOmission::AllCountsZero) : Number(value);
    };
    FHtml.Row({Utf8(tr("期待度数 Ea")), expected(FTable.Ea)});
    FHtml.Row({Utf8(tr("期待度数 Eb")), expected(FTable.Eb)});
    FHtml.Row({Utf8(tr("期待度数 Ec")), expected(FTable.Ec)});
    FHtml.Row({Utf8(tr("期待度数 Ed")), expected(FTable.Ed)});
}

void TResultTable::AddTests() {
    FHtml.Row({Utf8(tr("Fisherの正確確率法 両側検定の生起確率")),
               FisherResult(FTests.FisherTwoSided, FTable.FisherP1)});
    FHtml.Row({Utf8(tr("Fisherの正確確率法 片側検定の生起確率")),
               FisherResult(FTests.FisherOneSided, FTable.FisherP2)});
    FHtml.Row(
        {Utf8(tr("Yatesの補正をしたカイ２乗")), TestResult(FTests.YatesChiSq, FTable.YatesChiSq)});
    FHtml.Row({Utf8(tr("Yatesの補正をしたカイ２乗の上側確率")),
               TestResult(FTests.YatesChiSq, FTable.YatesP)});
    FHtml.Row({Utf8(tr("カイ２乗（参考）")), TestResult(FTests.ChiSq, FTable.ChiSq)});
    FHtml.Row({Utf8(tr("カイ２乗（参考）の上側確率")), TestResult(FTests.ChiSq, FTable.ChiSqP)});
}

// Suppose the test was computed for counts A. If the counts were then edited to B with no new
// calculation, Calculated is still A and the reason is CountsChanged. If a calculation for B began
// but did not reach this test, Calculated is B while the origin is still A, and the reason is
// CalculationStopped.
std::string TResultTable::TestResult(const std::optional<TCounts>& origin, long double value) {
    if (!origin)
        return Omitted(TOmission::NotCalculated);
    if (*origin != FCounts)
        return Omitted(FTests.Calculated == FCounts ? TOmission::CalculationStopped
                                                    : TOmission::CountsChanged);
    return Number(value);
}

// -1 stands for a probability not computed, the table being too large.
std::string TResultTable::FisherResult(const std::optional<TCounts>& origin,
                                       long double probability) {
    // An empty origin is unequal to any counts, so a -1 that belongs to no table or to another one
    // falls through to TestResult and gets the reason that fits it.
    if (origin == FCounts && probability == -1)
        return Omitted(TOmission::FisherNotComputed);
    return TestResult(origin, probability);
}

// The estimates depend on the counts alone, the intervals on the level too.
void TResultTable::AddEffects(const TShownEffects& effects, long double levelPercent) {
    // Counts and level are judged apart: with intervals computed at 95 and the field now at 99,
    // the estimates are still written and only the limits are left out.
    const TEffectStaleness stale = StalenessOf(effects, FCounts, levelPercent);
    const EffectMeasures& m = effects.Measures;
    // With stale counts the correction says nothing about the present table, so the rows are then
    // chosen and labelled as uncorrected.
    const bool corrected = m.haldane_corrected && !stale.Counts;
    const auto estimate = [&](const MeasureValue& value) {
        return stale.Counts ? Omitted(TOmission::CountsChanged) : Measure(value);
    };
    // When both have changed, the counts are the reason given, the same as for the estimate in
    // that row.
    const auto limit = [&](const MeasureValue& value) {
        return stale.Level && !stale.Counts ? Omitted(TOmission::LevelChanged) : estimate(value);
    };
    FHtml.Row({Utf8(tr("信頼水準（%）")), Number(levelPercent)});
    FHtml.Row({Utf8(tr("効果量")), Utf8(tr("推定値")), Utf8(tr("信頼区間の下限")),
               Utf8(tr("信頼区間の上限")), Utf8(tr("区間の求め方"))},
              "th");
    // A row without a lower limit has two cells, label and estimate. The others have five, and the
    // row of nnt_lower a sixth with a note when its interval passes through infinity; that is
    // asked only while counts and level are both current, since it is read from the stored limits.
    for (const TEffectRow& row : EffectRows(corrected, effects.UpperTail)) {
        QString label = RowLabel(row);
        // The row is recognised by the member it points to, so the test holds whatever the label
        // says in the current language.
        if (corrected && row.Lower == &EffectMeasures::or_haldane_lower)
            label += tr("（Haldaneの½補正）");
        if (!row.Lower)
            FHtml.Row({Utf8(label), estimate(m.*row.Estimate)});
        else if (row.Lower == &EffectMeasures::nnt_lower && !stale.Counts && !stale.Level &&
                 NntIntervalPassesThroughInfinity(m))
            FHtml.Row({Utf8(label), estimate(m.*row.Estimate), limit(m.*row.Lower),
                       limit(m.*row.Upper), Utf8(RowMethod(row)),
                       Utf8(NntThroughInfinityNote().simplified())});
        else
            FHtml.Row({Utf8(label), estimate(m.*row.Estimate), limit(m.*row.Lower),
                       limit(m.*row.Upper), Utf8(RowMethod(row))});
    }
}

std::string TResultTable::Html() {
    // Adds the note to the table itself, so Html is to be called once, after the last row.
    FOmissions.AddNote(FHtml);
    return FHtml.Html();
}

} // namespace

std::string ResultTableHtml(const TTableAnalysis& table, const TTestOrigins& tests,
                            const std::optional<TShownEffects>& effects, long double levelPercent,
                            char decimalSeparator) {
    TResultTable result(table, tests, decimalSeparator);
    result.AddTable();
    result.AddTests();
    // Without effects their rows are absent altogether, not empty, and add no reason to the note.
    if (effects)
        result.AddEffects(*effects, levelPercent);
    return result.Html();
}
