/*
 * Describes the diagnostic design's three grids as constant tables and adds what the general area
 * lacks: a prevalence field and the reasons for undefined values. The constructor hands the
 * proportions to the effect area and keeps the ratios and the predictive values at a chosen
 * prevalence as controls of its own. A prevalence typed by the user goes through TakePrevalence,
 * which stores it and has the base class mark what is out of date; the next Calculate reads it
 * through PrevalencePercent. UndefinedReason works from the counts and the field's name alone, so
 * the names in the tables and its prefixes must be changed together.
 */
#include "window/DiagnosticArea.h"

#include "analysis/designs/DiagnosticDesign.h"
#include "analysis/numeric/NumberFormat.h"
#include "numedit/SaNumEditExC.h"
#include "platform/ErrorBeep.h"
#include "window/EffectArea.h"
#include "window/FieldFit.h"
#include "window/HtmlTable.h"
#include "window/InputFieldRule.h"
#include "window/StatusBar.h"
#include "window/WindowControls.h"

#include <QLabel>
#include <algorithm>
#include <exception>

namespace {

// Must equal the context written out in each QT_TRANSLATE_NOOP below: the macro only marks a
// string for extraction, and the translation is looked up later under this name.
constexpr const char* kContext = "TDiagnosticArea";

// Column by column these match the field lists of kProportionRows: estimate, Wilson lower and
// upper, exact lower and upper. Reordering one side alone would put values under the wrong
// heading.
constexpr TGridColumn kProportionColumns[] = {
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "推定値"), nullptr, TGridValue::Estimate},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "下限（Wilson）"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "下限"), TGridValue::Limit, "Wilson"},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "上限（Wilson）"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "上限"), TGridValue::Limit, "Wilson"},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "下限（正確）"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "下限"), TGridValue::Limit,
     QT_TRANSLATE_NOOP("TDiagnosticArea", "正確")},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "上限（正確）"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "上限"), TGridValue::Limit,
     QT_TRANSLATE_NOOP("TDiagnosticArea", "正確")},
};

constexpr const char* kSensitivity = QT_TRANSLATE_NOOP("TDiagnosticArea", "感度");
constexpr const char* kSpecificity = QT_TRANSLATE_NOOP("TDiagnosticArea", "特異度");
constexpr const char* kPpv = QT_TRANSLATE_NOOP("TDiagnosticArea", "陽性的中率 PPV");
constexpr const char* kNpv = QT_TRANSLATE_NOOP("TDiagnosticArea", "陰性的中率 NPV");
constexpr const char* kPrevalence = QT_TRANSLATE_NOOP("TDiagnosticArea", "有病率（標本）");
constexpr const char* kAccuracy = QT_TRANSLATE_NOOP("TDiagnosticArea", "正診率");
constexpr const char* kYouden = QT_TRANSLATE_NOOP("TDiagnosticArea", "YoudenのJ");

// Youden's J lists one field only, as the design shows no interval for it, so its row fills just
// the estimate column.
constexpr TGridRow kProportionRows[] = {
    {"DiagnosticSensitivity",
     kSensitivity,
     kSensitivity,
     {"sensitivity", "sensitivity_wilson_lower", "sensitivity_wilson_upper",
      "sensitivity_exact_lower", "sensitivity_exact_upper"}},
    {"DiagnosticSpecificity",
     kSpecificity,
     kSpecificity,
     {"specificity", "specificity_wilson_lower", "specificity_wilson_upper",
      "specificity_exact_lower", "specificity_exact_upper"}},
    {"DiagnosticPpv",
     kPpv,
     kPpv,
     {"ppv", "ppv_wilson_lower", "ppv_wilson_upper", "ppv_exact_lower", "ppv_exact_upper"}},
    {"DiagnosticNpv",
     kNpv,
     kNpv,
     {"npv", "npv_wilson_lower", "npv_wilson_upper", "npv_exact_lower", "npv_exact_upper"}},
    {"DiagnosticPrevalence",
     kPrevalence,
     kPrevalence,
     {"prevalence", "prevalence_wilson_lower", "prevalence_wilson_upper", "prevalence_exact_lower",
      "prevalence_exact_upper"}},
    {"DiagnosticAccuracy",
     kAccuracy,
     kAccuracy,
     {"accuracy", "accuracy_wilson_lower", "accuracy_wilson_upper", "accuracy_exact_lower",
      "accuracy_exact_upper"}},
    {"DiagnosticYouden", kYouden, kYouden, {"youden"}},
};

// The caption column as wide as the effect sizes': the columns line up with the level above.
constexpr TGridLayout kProportions{
    .Context = kContext,
    .Name = "DiagnosticProportions",
    .Title = nullptr,
    .Columns = kProportionColumns,
    .Rows = kProportionRows,
    .CaptionWidth = TEffectArea::kCaptionWidth,
    .HtmlAsTable = true,
};

// The limits name no method here, since it differs by row: each row of kRatioRows gives its own,
// shown under the layout's MethodHeading.
constexpr TGridColumn kRatioColumns[] = {
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "推定値"), nullptr, TGridValue::Estimate},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "信頼区間の下限"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "下限"), TGridValue::Limit},
    {QT_TRANSLATE_NOOP("TDiagnosticArea", "信頼区間の上限"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "上限"), TGridValue::Limit},
};

constexpr const char* kLogMethod = QT_TRANSLATE_NOOP("TDiagnosticArea", "対数法");

constexpr TGridRow kRatioRows[] = {
    {"DiagnosticLrPos",
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陽性尤度比 LR+"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陽性尤度比 LR+"),
     {"lr_pos", "lr_pos_lower", "lr_pos_upper"},
     kLogMethod},
    {"DiagnosticLrNeg",
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陰性尤度比 LR−"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陰性尤度比 LR−"),
     {"lr_neg", "lr_neg_lower", "lr_neg_upper"},
     kLogMethod},
    {"DiagnosticDor",
     QT_TRANSLATE_NOOP("TDiagnosticArea", "診断オッズ比 DOR"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "診断オッズ比 DOR"),
     {"dor", "dor_woolf_lower", "dor_woolf_upper"},
     "Woolf"},
};

constexpr TGridLayout kRatios{
    .Context = kContext,
    .Name = "DiagnosticRatios",
    .Title = QT_TRANSLATE_NOOP("TDiagnosticArea", "尤度比と診断オッズ比"),
    .Columns = kRatioColumns,
    .Rows = kRatioRows,
    .MethodHeading = QT_TRANSLATE_NOOP("TDiagnosticArea", "区間の求め方"),
    .CaptionWidth = TEffectArea::kCaptionWidth,
    .HtmlAsTable = true,
};

// The value kind AtPrevalence sets these values apart from the estimates: they go out of date with
// the prevalence as well as with the counts.
constexpr TGridColumn kAtPrevalenceColumns[] = {
    {nullptr, nullptr, TGridValue::AtPrevalence},
};

constexpr TGridRow kAtPrevalenceRows[] = {
    {"DiagnosticPpvAt",
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陽性的中率"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "指定した有病率での陽性的中率 PPV"),
     {"ppv_at"}},
    {"DiagnosticNpvAt",
     QT_TRANSLATE_NOOP("TDiagnosticArea", "陰性的中率"),
     QT_TRANSLATE_NOOP("TDiagnosticArea", "指定した有病率での陰性的中率 NPV"),
     {"npv_at"}},
};

// Alone among the three layouts this one asks for a setting row, which AddPrevalenceField fills
// with the caption, the field and the percent sign.
constexpr TGridLayout kAtPrevalence{
    .Context = kContext,
    .Name = "DiagnosticAtPrevalence",
    .Title = QT_TRANSLATE_NOOP("TDiagnosticArea", "指定した有病率での予測値"),
    .Columns = kAtPrevalenceColumns,
    .Rows = kAtPrevalenceRows,
    .SettingRow = true,
};

// Three integer digits are needed for 100 but also admit 999, so TakePrevalence still has to check
// the range.
constexpr TFieldSettings kPrevalenceField{
    .ReadOnly = false, .IntegerLength = 3, .DecimalLength = 3};
constexpr long double kHighestPrevalence = 100;

bool AnyNegative(const TCounts& counts) {
    return std::any_of(counts.begin(), counts.end(), [](std::int32_t count) { return count < 0; });
}

} // namespace

TDiagnosticArea::TDiagnosticArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                                 TEffectArea& effectArea, QObject* parent)
    : TDesignArea(DiagnosticDesign, statusBar, decimalSeparator, parent) {
    // Copy writes the grids in this order, the report's.
    FProportions = &AddGrid(kProportions, &effectArea);
    // The effect area hides these rows and shows them through ShowRows. They are therefore not
    // added as a control, and SetShown leaves them alone.
    effectArea.AddRowsOfDesign(*FProportions);
    SetRows(*FProportions);
    FRatios = &AddGrid(kRatios, &content);
    AddControl(*FRatios);
    FAtPrevalence = &AddGrid(kAtPrevalence, &content);
    AddPrevalenceField(*FAtPrevalence);
    AddControl(*FAtPrevalence);
    // Comes last because it reaches only the controls added so far. The prevalence field is a
    // child of its grid and is hidden with it.
    SetShown(false);
}

void TDiagnosticArea::AddPrevalenceField(TMeasureGrid& grid) {
    FPrevalence = NewLaidOutField<TSaNumEditExC>(&grid, "DiagnosticPrevalenceInput", kValueWidth,
                                                 tr("予測値を求める有病率（%）"), kPrevalenceField);
    FPrevalence->SetMinus(false);
    // The text comes from the stored value, so field and value start out equal, at 10.
    FPrevalence->SetText(FormatGeneral(FPrevalencePercent, '.'));
    FollowInputFieldRule(*FPrevalence, [this] { return TakePrevalence(); });
    QLabel* caption = NewLabel(&grid, "labelPrevalenceInput", tr("有病率(&P)"));
    caption->setBuddy(FPrevalence);
    grid.PlaceSetting(*caption, *FPrevalence,
                      *NewLabel(&grid, "labelPrevalencePercent", QStringLiteral("%")));
}

// These headings fix what the cells mean: a is test positive with the disease, b positive without
// it, c negative with it and d negative without it. UndefinedReason relies on this.
THeadingTexts TDiagnosticArea::Headings() const {
    return {{tr("検査陽性"), tr("検査陰性")}, {tr("疾患あり"), tr("疾患なし")}};
}

QString TDiagnosticArea::RowsTitle() const {
    return tr("検査の精度と信頼区間");
}

std::vector<QWidget*> TDiagnosticArea::TabOrder() const {
    // Differs from the order in which the grids were added: the controls beside the table come
    // first, with the prevalence field ahead of the values that depend on it, and the effect
    // area's rows last.
    std::vector<QWidget*> order = FRatios->TabOrder();
    order.push_back(FPrevalence);
    for (const TMeasureGrid* grid : {FAtPrevalence, FProportions})
        order.insert(order.end(), grid->TabOrder().begin(), grid->TabOrder().end());
    return order;
}

// Kept in one place because TakePrevalence also compares the status bar's text with it, to clear
// this message and no other.
QString TDiagnosticArea::PrevalenceRefusal() const {
    return tr("有病率は0～100(%)の範囲で指定してください");
}

bool TDiagnosticArea::TakePrevalence() {
    std::optional<long double> prevalence;
    try {
        // Text that cannot be read as a number throws, which leaves the optional empty and is
        // refused like a value out of range.
        prevalence = FPrevalence->GetAsFloat();
    } catch (const std::exception&) {
    }
    if (prevalence && *prevalence >= 0 && *prevalence <= kHighestPrevalence) {
        // Stored before SettingChanged, which compares this member with the prevalence of the
        // values shown. Both ends of the range, 0 and 100, are accepted.
        FPrevalencePercent = *prevalence;
        // A valid prevalence ends what the status bar said of a refused one.
        if (StatusBar().SimpleText() == PrevalenceRefusal())
            StatusBar().SetSimpleText(QString());
        SettingChanged();
        return true;
    }
    PlayErrorBeep();
    StatusBar().SetSimpleText(PrevalenceRefusal());
    // The last accepted value returns to the field: after 10, an entry of 150 beeps, shows the
    // refusal and leaves 10. The stored value has not changed, so no value goes out of date.
    FPrevalence->SetText(FieldDecimalText(FPrevalencePercent, FPrevalence->IntegerLength(),
                                          FPrevalence->DecimalLength()));
    return false;
}

void TDiagnosticArea::AddHtmlSettings(THtmlTable& html) const {
    html.Row(
        {tr("有病率（%）").toStdString(), FormatGeneral(FPrevalencePercent, DecimalSeparator())});
}

// The first condition of the field's value that fails, in the order the
// value needs them.
QString TDiagnosticArea::UndefinedReason(const TCounts& counts, std::string_view field) const {
    // To be asked only about fields that are undefined: some of the later answers follow from the
    // field's name without looking at the counts.
    const auto [a, b, c, d] = counts;
    // Tested before the total, since counts of -1, 1, 0, 0 also add up to 0. From here on a sum of
    // 0 means that both its counts are 0.
    if (AnyNegative(counts))
        return tr("負の度数があるため求められません");
    if (TotalOf(counts) == 0)
        return tr("度数がすべて0のため求められません");
    const auto is = [field](std::string_view stem) { return field.starts_with(stem); };
    const QString noDiseased = tr("疾患ありの例がないため求められません");
    const QString noHealthy = tr("疾患なしの例がないため求められません");
    const bool atPrevalence = is("ppv_at") || is("npv_at");
    // Youden's J and the predictive values at a given prevalence are built from both sensitivity
    // and specificity, so they need cases with and without the disease.
    const bool seOrSp = is("youden") || atPrevalence;
    if ((is("sensitivity") || is("lr_") || seOrSp) && a + c == 0)
        return noDiseased;
    if ((is("specificity") || is("lr_") || seOrSp) && b + d == 0)
        return noHealthy;
    // The prefix ppv also matches ppv_at, which does not depend on the sample having positive
    // tests and is therefore excluded.
    if ((is("ppv") && !is("ppv_at")) || is("lr_pos")) {
        if (a + b == 0)
            return tr("検査陽性の例がないため求められません");
    }
    if ((is("npv") && !is("npv_at")) || is("lr_neg")) {
        if (c + d == 0)
            return tr("検査陰性の例がないため求められません");
    }
    // The trailing underscore limits this to the interval's limits, whose logarithmic method needs
    // both counts above 0. With a = 10, b = 0, c = 5, d = 20 the earlier tests pass and
    // lr_pos_lower gets this reason.
    if (is("lr_pos_") && (a == 0 || b == 0))
        return tr("a または b が0のため求められません");
    if (is("lr_neg_") && (c == 0 || d == 0))
        return tr("c または d が0のため求められません");
    // Must precede the test for dor, a prefix that dor_woolf_lower matches too. Woolf's interval
    // adds the reciprocals of all four counts, so a single 0 is enough to undo it.
    if (is("dor_"))
        return tr("0の度数があるため求められません");
    if (is("dor"))
        return tr("ad と bc がともに0のため求められません");
    // What is left here depends on the prevalence: at 0 percent with a specificity of 1, Bayes'
    // rule gives the positive predictive value as 0/0.
    if (atPrevalence)
        return tr("この有病率では値が定まりません");
    return tr("この表では値が定まりません");
}
