/*
 * Describes the paired design's two grids, McNemar's tests and the effect sizes, as constant
 * tables, and words the reason why a value is undefined. The constructor passes the tables to
 * AddGrid and gives the resulting grids their places. The tables have static storage because a
 * TMeasureGrid keeps a reference to its layout. The reasons depend on the counts alone.
 */
#include "window/PairedArea.h"

#include "analysis/designs/PairedDesign.h"
#include "window/EffectArea.h"

#include <algorithm>

namespace {

// Must equal the context spelled out in the QT_TRANSLATE_NOOP marks, under which the grid looks
// its texts up at run time; a difference would leave them untranslated.
constexpr const char* kContext = "TPairedArea";

constexpr TGridColumn kMcNemarColumns[] = {
    {QT_TRANSLATE_NOOP("TPairedArea", "カイ２乗"), QT_TRANSLATE_NOOP("TPairedArea", "カイ２乗の値"),
     TGridValue::Statistic},
    {QT_TRANSLATE_NOOP("TPairedArea", "両側確率"), QT_TRANSLATE_NOOP("TPairedArea", "両側のp値"),
     TGridValue::Probability},
};

// Fields follow the order of kMcNemarColumns: statistic, then probability. The last two tests have
// no statistic, so nullptr holds its place and keeps the p value in the second column. The caption
// is short because the title names the test; the subject names it in full.
constexpr TGridRow kMcNemarRows[] = {
    {"McNemarPlain",
     QT_TRANSLATE_NOOP("TPairedArea", "補正なし"),
     QT_TRANSLATE_NOOP("TPairedArea", "McNemar検定（補正なし）"),
     {"mcnemar_chisq", "mcnemar_p"}},
    {"McNemarCorrected",
     QT_TRANSLATE_NOOP("TPairedArea", "連続性の補正あり"),
     QT_TRANSLATE_NOOP("TPairedArea", "McNemar検定（連続性の補正あり）"),
     {"mcnemar_cc_chisq", "mcnemar_cc_p"}},
    {"McNemarExact",
     QT_TRANSLATE_NOOP("TPairedArea", "正確（二項分布）"),
     QT_TRANSLATE_NOOP("TPairedArea", "McNemar検定（正確）"),
     {nullptr, "mcnemar_exact_two_sided"}},
    {"McNemarMidp",
     QT_TRANSLATE_NOOP("TPairedArea", "mid-p"),
     QT_TRANSLATE_NOOP("TPairedArea", "McNemar検定（mid-p）"),
     {nullptr, "mcnemar_midp_two_sided"}},
};

// HtmlAsTable stays false, so Copy gets one row for each value: 2 + 2 + 1 + 1 = 6.
constexpr TGridLayout kMcNemar{
    .Context = kContext,
    .Name = "PairedMcNemar",
    .Title = QT_TRANSLATE_NOOP("TPairedArea", "McNemar検定"),
    .Columns = kMcNemarColumns,
    .Rows = kMcNemarRows,
};

// The estimate has no role, so its accessible name is the subject alone. The limits have no method
// here because the rows bring their own.
constexpr TGridColumn kEffectColumns[] = {
    {QT_TRANSLATE_NOOP("TPairedArea", "推定値"), nullptr, TGridValue::Estimate},
    {QT_TRANSLATE_NOOP("TPairedArea", "信頼区間の下限"), QT_TRANSLATE_NOOP("TPairedArea", "下限"),
     TGridValue::Limit},
    {QT_TRANSLATE_NOOP("TPairedArea", "信頼区間の上限"), QT_TRANSLATE_NOOP("TPairedArea", "上限"),
     TGridValue::Limit},
};

// Shared by the rows of one measure: those with an empty caption still need the subject for their
// accessible names and for Copy's table.
constexpr const char* kOddsRatio = QT_TRANSLATE_NOOP("TPairedArea", "対応のあるオッズ比 b/c");
constexpr const char* kDifference = QT_TRANSLATE_NOOP("TPairedArea", "対応のある差 p1 − p2");

// The methods named after their authors read the same in every language.
constexpr TGridRow kEffectRows[] = {
    {"PairedP1",
     QT_TRANSLATE_NOOP("TPairedArea", "1回目の「あり」の割合 p1"),
     QT_TRANSLATE_NOOP("TPairedArea", "1回目の「あり」の割合 p1"),
     {"p1"}},
    {"PairedP2",
     QT_TRANSLATE_NOOP("TPairedArea", "2回目の「あり」の割合 p2"),
     QT_TRANSLATE_NOOP("TPairedArea", "2回目の「あり」の割合 p2"),
     {"p2"}},
    {"PairedOrExact",
     kOddsRatio,
     kOddsRatio,
     {"or_paired", "or_paired_exact_lower", "or_paired_exact_upper"},
     QT_TRANSLATE_NOOP("TPairedArea", "正確")},
    {"PairedOrMidp",
     "",
     kOddsRatio,
     {"or_paired", "or_paired_midp_lower", "or_paired_midp_upper"},
     "mid-p"},
    {"PairedOrWald",
     "",
     kOddsRatio,
     {"or_paired", "or_paired_wald_lower", "or_paired_wald_upper"},
     "Wald"},
    {"PairedRdNewcombe",
     kDifference,
     kDifference,
     {"rd_paired", "rd_paired_newcombe_lower", "rd_paired_newcombe_upper"},
     "Newcombe (φ*)"},
    {"PairedRdTango",
     "",
     kDifference,
     {"rd_paired", "rd_paired_tango_lower", "rd_paired_tango_upper"},
     "Tango"},
    {"PairedRdWald",
     "",
     kDifference,
     {"rd_paired", "rd_paired_wald_lower", "rd_paired_wald_upper"},
     "Wald"},
};

// The caption column as wide as the effect sizes': the columns line up with the level above.
constexpr TGridLayout kEffects{
    .Context = kContext,
    .Name = "PairedEffects",
    .Title = nullptr,
    .Columns = kEffectColumns,
    .Rows = kEffectRows,
    .MethodHeading = QT_TRANSLATE_NOOP("TPairedArea", "区間の求め方"),
    .CaptionWidth = TEffectArea::kCaptionWidth,
    .HtmlAsTable = true,
};

} // namespace

// The base class is constructed before FMcNemar, so AddGrid can already be called in the
// initializer. The tests go on `content` and are registered as a control; the effect sizes go on
// the effect area, which takes them as the rows of this design.
TPairedArea::TPairedArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                         TEffectArea& effectArea, QObject* parent)
    : TDesignArea(PairedDesign, statusBar, decimalSeparator, parent),
      FMcNemar(&AddGrid(kMcNemar, &content)) {
    AddControl(*FMcNemar);
    TMeasureGrid& effects = AddGrid(kEffects, &effectArea);
    effectArea.AddRowsOfDesign(effects);
    SetRows(effects);
    SetShown(false);
}

// The first pair labels the rows, the first observation; the second pair labels the columns, the
// second observation.
THeadingTexts TPairedArea::Headings() const {
    return {{tr("1回目：あり"), tr("1回目：なし")}, {tr("2回目：あり"), tr("2回目：なし")}};
}

QString TPairedArea::RowsTitle() const {
    return tr("効果量と信頼区間");
}

// Every value is defined once there are discordant pairs, but for Wald's
// limits of the odds ratio, which need both kinds of them.
QString TPairedArea::UndefinedReason(const TCounts& counts, std::string_view) const {
    // The counts run row by row, so index 1 is "yes" then "no" and index 2 is "no" then "yes".
    const std::int32_t b = counts[1];
    const std::int32_t c = counts[2];
    // Several conditions can hold at once, so the more general are tested first: a table of zeros
    // also has b = c = 0 but is reported as all zero. The counts 10, 0, 0, 5 lack discordant
    // pairs, while 10, 3, 0, 5 reach the test for a single zero.
    if (std::any_of(counts.begin(), counts.end(), [](std::int32_t count) { return count < 0; }))
        return tr("負の度数があるため求められません");
    if (TotalOf(counts) == 0)
        return tr("度数がすべて0のため求められません");
    if (b == 0 && c == 0)
        return tr("不一致のペア（b、c）がないため求められません");
    if (b == 0 || c == 0)
        return tr("b または c が0のため求められません");
    // Reached only when no count is negative and both b and c are above zero.
    return tr("この表では値が定まりません");
}
