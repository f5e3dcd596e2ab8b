/*
 * Computes the results of a set of 2×2 tables in two passes and keeps them tied to the input they
 * came from. Calculate copies the grid into FShown, fills in the closed forms on the spot, then
 * starts FRun, whose posted lambda swaps in the full result. FShown is the shared state:
 * ShowValues turns it into a record for the measure grids and data for the plot, UndefinedReason
 * reads its flags to explain empty cells, and Changes compares it with the grid and the level as
 * they stand. Calculate and Clear cancel the run before they replace or reset FShown, because the
 * posted lambda writes into it.
 */
#include "window/StratifiedArea.h"

#include "analysis/designs/StratifiedDesign.h"
#include "analysis/numeric/NumberFormat.h"
#include "window/BackgroundRun.h"
#include "window/EffectArea.h"
#include "window/ForestPlot.h"
#include "window/HtmlTable.h"
#include "window/MeasureGrid.h"
#include "window/StatusBar.h"
#include "window/StrataGrid.h"
#include "window/WindowControls.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <numeric>
#include <stop_token>

namespace {

// The translation macros below repeat this context as a literal, since Qt's lupdate reads the
// source text and not constants. The two must stay equal, and equal to the class name that tr()
// uses, or the translations are not found.
constexpr const char* kContext = "TStratifiedArea";

// The grid takes the place of the table and its totals, above the buttons;
// the row buttons and the busy bar lie below it, the tests left of the
// buttons.
constexpr int kLeft = 16;
// The vertical places build on one another: the grid ends at 32 + 190 = 222, the row buttons run
// from 226 to 251, the busy line from 256 to 281, and the CMH grid starts at 286. A taller grid
// needs the later tops moved with it.
constexpr int kGridTop = 32;
constexpr int kGridWidth = 394;
constexpr int kGridHeight = 190;
constexpr int kRowButtonsTop = 226;
constexpr int kRowButtonWidth = 80;
constexpr int kBusyTop = 256;
constexpr int kCmhTop = 286;
// The busy indication shows only for a run that takes longer.
constexpr int kBusyDelayMs = 200;

constexpr TGridColumn kCmhColumns[] = {
    {QT_TRANSLATE_NOOP("TStratifiedArea", "カイ２乗"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "カイ２乗の値"), TGridValue::Statistic},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "p値"), QT_TRANSLATE_NOOP("TStratifiedArea", "p値"),
     TGridValue::Probability},
};

// The field names in a row's braces go with the columns by position, here the chi-square and then
// the p value, so a change in the order of the columns needs the same change in each row.
constexpr TGridRow kCmhRows[] = {
    {"CmhCorrected",
     QT_TRANSLATE_NOOP("TStratifiedArea", "連続性の補正あり"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "CMH検定（連続性の補正あり）"),
     {"cmh_chisq", "cmh_p"}},
    {"CmhPlain",
     QT_TRANSLATE_NOOP("TStratifiedArea", "補正なし"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "CMH検定（補正なし）"),
     {"cmh_chisq_uncorrected", "cmh_p_uncorrected"}},
};

constexpr TGridLayout kCmh{
    .Context = kContext,
    .Name = "StratifiedCmh",
    .Title = QT_TRANSLATE_NOOP("TStratifiedArea", "CMH検定"),
    .Columns = kCmhColumns,
    .Rows = kCmhRows,
};

constexpr TGridColumn kEstimateColumns[] = {
    {QT_TRANSLATE_NOOP("TStratifiedArea", "推定値"), nullptr, TGridValue::Estimate},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "信頼区間の下限"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "下限"), TGridValue::Limit},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "信頼区間の上限"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "上限"), TGridValue::Limit},
};

// The methods named after their authors read the same in every language.
constexpr TGridRow kEstimateRows[] = {
    {"StratifiedOrMh",
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel オッズ比"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel オッズ比"),
     {"or_mh", "or_mh_lower", "or_mh_upper"},
     "Robins–Breslow–Greenland"},
    {"StratifiedRrMh",
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel リスク比"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel リスク比"),
     {"rr_mh", "rr_mh_lower", "rr_mh_upper"},
     "Greenland–Robins"},
    {"StratifiedRdMh",
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel リスク差"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "Mantel–Haenszel リスク差"),
     {"rd_mh", "rd_mh_lower", "rd_mh_upper"},
     "Sato"},
    {"StratifiedOrCmle",
     QT_TRANSLATE_NOOP("TStratifiedArea", "条件付き最尤推定のオッズ比"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "条件付き最尤推定のオッズ比"),
     {"or_cmle", "or_exact_lower", "or_exact_upper"},
     QT_TRANSLATE_NOOP("TStratifiedArea", "正確（条件付き）")},
};

constexpr TGridLayout kEstimates{
    .Context = kContext,
    .Name = "StratifiedEstimates",
    .Title = nullptr,
    .Columns = kEstimateColumns,
    .Rows = kEstimateRows,
    .MethodHeading = QT_TRANSLATE_NOOP("TStratifiedArea", "区間の求め方"),
    .CaptionWidth = TEffectArea::kCaptionWidth,
    .HtmlAsTable = true,
};

constexpr TGridColumn kTestColumns[] = {
    {QT_TRANSLATE_NOOP("TStratifiedArea", "カイ２乗"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "カイ２乗の値"), TGridValue::Statistic},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "自由度"), QT_TRANSLATE_NOOP("TStratifiedArea", "自由度"),
     TGridValue::Statistic},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "p値"), QT_TRANSLATE_NOOP("TStratifiedArea", "p値"),
     TGridValue::Probability},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "片側p（下側）"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "片側のp値（下側）"), TGridValue::Probability},
    {QT_TRANSLATE_NOOP("TStratifiedArea", "片側p（上側）"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "片側のp値（上側）"), TGridValue::Probability},
};

// A nullptr holds the place of a column the row has no value for. The exact test has neither
// chi-square nor degrees of freedom, and the two placeholders keep its two-sided p under the third
// column. The Breslow–Day rows end before the one-sided columns.
constexpr TGridRow kTestRows[] = {
    {"BreslowDayTarone",
     QT_TRANSLATE_NOOP("TStratifiedArea", "Breslow–Day（Tarone）"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "Breslow–Day検定（Taroneの補正あり）"),
     {"breslow_day_chisq", "breslow_day_df", "breslow_day_p"}},
    {"BreslowDayPlain",
     QT_TRANSLATE_NOOP("TStratifiedArea", "Breslow–Day（補正なし）"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "Breslow–Day検定（補正なし）"),
     {"breslow_day_uncorrected_chisq", nullptr, "breslow_day_uncorrected_p"}},
    {"StratifiedExact",
     QT_TRANSLATE_NOOP("TStratifiedArea", "正確検定（条件付き）"),
     QT_TRANSLATE_NOOP("TStratifiedArea", "条件付き正確検定"),
     {nullptr, nullptr, "exact_two_sided", "exact_less", "exact_greater"}},
};

constexpr TGridLayout kTests{
    .Context = kContext,
    .Name = "StratifiedTests",
    .Title = nullptr,
    .Columns = kTestColumns,
    .Rows = kTestRows,
    .CaptionWidth = TEffectArea::kCaptionWidth,
    .HtmlAsTable = true,
};

// The fields that wait for the background run. UndefinedReason relies on this list: an exact field
// missing from it would get one of the general reasons while it is still being computed or after a
// cancel.
constexpr std::string_view kExactFields[] = {"exact_less", "exact_greater",  "exact_two_sided",
                                             "or_cmle",    "or_exact_lower", "or_exact_upper"};

bool IsExact(std::string_view field) {
    return std::find(std::begin(kExactFields), std::end(kExactFields), field) !=
           std::end(kExactFields);
}

// The 64-bit start value sets the type of the sum. Four counts of 2^31 - 1 add up to 8589934588,
// which an int started from a plain 0 could not hold.
std::int64_t TotalOf(const Stratum& stratum) {
    return std::accumulate(stratum.begin(), stratum.end(), std::int64_t{0});
}

RecordInput InputOf(const std::vector<Stratum>& strata) {
    RecordInput input;
    input.tables = strata;
    return input;
}

// The window works in percent and the analysis in fractions, so 95 becomes 0.95.
RecordOptions OptionsAt(long double levelPercent) {
    RecordOptions options;
    options.confidenceLevel = levelPercent / 100;
    return options;
}

// The measures of the closed forms, at once: the exact values are NA, left
// to a run off the window's thread.
StratifiedResult ClosedForms(const std::vector<Stratum>& strata, long double levelPercent) {
    // Stop is requested before the token is handed over, so the computation sees a stopped token
    // from its first check. The token shares the stop state and does not depend on the local
    // source staying alive.
    std::stop_source stopped;
    stopped.request_stop();
    return ComputeStratifiedMeasures(strata, levelPercent / 100, stopped.get_token());
}

QPushButton* AddButton(QWidget& parent, const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    // Lets Enter press the button while it has the focus, which Qt otherwise turns on by default
    // only for buttons inside a dialog.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TStratifiedArea::TStratifiedArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                                 TEffectArea& effectArea, QObject* parent)
    : QObject(parent), FStatusBar(statusBar), FDecimalSeparator(decimalSeparator),
      FRun(new TBackgroundRun(this)) {
    // The controls must exist before SetShown, which walks FControls and reads the delay timer and
    // the run.
    CreateControls(content, effectArea);
    SetShown(false);
}

TStratifiedArea::~TStratifiedArea() = default;

// Qt parents own what is made here: the content widget has the input controls, the CMH grid and
// the plot, the effect area has FRows with the two grids in it, and this object has the timer. The
// pointers kept in the members are for access and are not deleted by hand.
void TStratifiedArea::CreateControls(QWidget& content, TEffectArea& effectArea) {
    FTitle = AddLabel(&content, "labelStrata", kLeft, 16, tr("層ごとの度数（2×2×K）"), true);
    FGrid = new TStrataGrid(FStatusBar, &content);
    FGrid->setGeometry(kLeft, kGridTop, kGridWidth, kGridHeight);
    FGrid->OnChange = [this] { StrataChanged(); };
    FAddRow = AddButton(content, "BtnAddStratum", tr("行を追加"),
                        QRect(kLeft, kRowButtonsTop, kRowButtonWidth, 25));
    FAddRow->setAccessibleName(tr("層の行を追加"));
    FAddRow->setToolTip(tr("現在の行の下に層を加えます（Ctrl+Insert）"));
    FRemoveRow = AddButton(content, "BtnRemoveStratum", tr("行を削除"),
                           QRect(kLeft + kRowButtonWidth + 4, kRowButtonsTop, kRowButtonWidth, 25));
    FRemoveRow->setAccessibleName(tr("層の行を削除"));
    FRemoveRow->setToolTip(tr("現在の行の層を除きます（Ctrl+Delete）"));
    connect(FAddRow, &QPushButton::clicked, this, [this] { FGrid->AddStratum(); });
    connect(FRemoveRow, &QPushButton::clicked, this, [this] { FGrid->RemoveStratum(); });

    FBusy = new QProgressBar(&content);
    FBusy->setObjectName(QStringLiteral("StratifiedBusy"));
    FBusy->setAccessibleName(tr("正確な値の計算の進み具合"));
    // An equal minimum and maximum of 0 makes Qt show a moving bar without a percentage, as the
    // run reports no progress.
    FBusy->setRange(0, 0);
    FBusy->setTextVisible(false);
    FBusy->setGeometry(kLeft, kBusyTop + 3, 100, 19);
    FBusyText = AddLabel(&content, "labelStratifiedBusy", kLeft + 106, kBusyTop + 5,
                         tr("正確な値を計算中…"), false);
    FCancel = AddButton(content, "BtnCancelExact", tr("中止"), QRect(256, kBusyTop, 75, 25));
    FCancel->setAccessibleName(tr("正確な値の計算を中止"));
    connect(FCancel, &QPushButton::clicked, this, [this] { CancelExact(); });
    FBusyDelay = new QTimer(this);
    FBusyDelay->setSingleShot(true);
    FBusyDelay->setInterval(kBusyDelayMs);
    // A single-shot timer is already inactive when its timeout arrives, so the test of isActive in
    // ShowRunning lets the busy controls appear here if the run is still going.
    connect(FBusyDelay, &QTimer::timeout, this, [this] { ShowRunning(FRun->Running()); });

    FCmh = new TMeasureGrid(kCmh, StratifiedDesign, FStatusBar, FDecimalSeparator, &content);
    FCmh->setGeometry(QRect(QPoint(kLeft, kCmhTop), FCmh->sizeHint()));

    FRows = new QWidget(&effectArea);
    FRows->setObjectName(QStringLiteral("StratifiedRows"));
    auto* rows = new QVBoxLayout(FRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    FEstimates =
        new TMeasureGrid(kEstimates, StratifiedDesign, FStatusBar, FDecimalSeparator, FRows);
    FTests = new TMeasureGrid(kTests, StratifiedDesign, FStatusBar, FDecimalSeparator, FRows);
    rows->addWidget(FEstimates);
    rows->addWidget(FTests);
    rows->addStretch(1);
    effectArea.AddRowsOfDesign(*FRows);

    FPlot = new TForestPlot(&content);
    FPlot->setObjectName(QStringLiteral("ForestPlot"));
    FPlot->setGeometry(424, 8, 328, 336);
    // The bar, its text and the cancel button are left out because their visibility depends on the
    // run as well, and ShowRunning decides it. FRows is left out too; it lives in the effect area.
    FControls = {FTitle, FGrid, FAddRow, FRemoveRow, FCmh, FPlot};
}

// Hiding the area does not cancel a run; its result still goes into FShown. It does stop the
// delay, so when the area is shown again with the run still going, the busy controls appear at
// once.
void TStratifiedArea::SetShown(bool shown) {
    for (QWidget* control : FControls)
        control->setVisible(shown);
    // Comes after the loop because ShowRunning looks at whether the grid is visible.
    ShowRunning(shown && FRun->Running() && !FBusyDelay->isActive());
}

QString TStratifiedArea::RowsTitle() const {
    return tr("層別解析の結果");
}

// The cancel button has its place in the order although it is mostly hidden; Qt passes over hidden
// widgets when Tab is pressed.
std::vector<QWidget*> TStratifiedArea::InputTabOrder() const {
    return {FGrid, FAddRow, FRemoveRow, FCancel};
}

std::vector<QWidget*> TStratifiedArea::ResultTabOrder() const {
    std::vector<QWidget*> order;
    for (const TMeasureGrid* grid : {FCmh, FEstimates, FTests})
        order.insert(order.end(), grid->TabOrder().begin(), grid->TabOrder().end());
    order.push_back(FPlot);
    return order;
}

QWidget& TStratifiedArea::FirstInput() const {
    return *FGrid;
}

bool TStratifiedArea::ExactRunning() const {
    return FRun->Running();
}

void TStratifiedArea::ShowRunning(bool running) {
    // isVisibleTo asks whether the grid itself is hidden within its parent, so the answer holds
    // even while the whole window is not on the screen.
    const bool shown =
        running && FGrid->isVisibleTo(FGrid->parentWidget()) && !FBusyDelay->isActive();
    for (QWidget* control : std::initializer_list<QWidget*>{FBusy, FBusyText, FCancel})
        control->setVisible(shown);
    // Without this a delay started for a run that has since been cancelled would go on ticking
    // into the next one.
    if (!running)
        FBusyDelay->stop();
}

void TStratifiedArea::Calculate(long double levelPercent) {
    // Comes before the strata are read, so that a value still in the cell editor counts. The
    // commit can fire OnChange and so cancel an older run through StrataChanged, which still finds
    // the old FShown in place.
    FGrid->CommitEditing();
    FLevelPercent = levelPercent;
    const std::vector<Stratum> strata = FGrid->Strata();
    std::vector<QString> labels;
    for (int k = 0; k < FGrid->StrataCount(); ++k)
        labels.push_back(FGrid->Label(k));
    // The old run has to be cancelled before FShown is replaced, or its result could land among
    // the values of the new strata.
    FRun->Cancel();
    ShowRunning(false);
    // Copies of the strata, labels and level are kept, so later edits in the grid can be told from
    // what was computed. ExactPending starts true and ExactCancelled false, which makes the empty
    // exact cells say that they are being computed.
    FShown = TShownStrata{strata, labels, levelPercent, ClosedForms(strata, levelPercent), true};
    ShowValues();
    FBusyDelay->start();
    const long double level = levelPercent / 100;
    // The work gets its own copies of the strata and the level, as the grid and FShown may change
    // meanwhile. Widgets and members are touched only in the posted lambda and in the closing one.
    FRun->Start(
        [this, strata, level](std::stop_token stop, const TBackgroundRun::TPost& post) {
            auto result =
                std::make_shared<StratifiedResult>(ComputeStratifiedMeasures(strata, level, stop));
            post([this, result] {
                // The full result replaces the closed forms as a whole. ExactPending must be
                // cleared before ShowValues, since an exact value that is still undefined then
                // needs its real reason and not the one for a run going on.
                FShown->Result = std::move(*result);
                FShown->ExactPending = false;
                ShowValues();
            });
        },
        [this] { ShowRunning(false); });
}

// The closed forms stay on display, because FShown->Result still holds them; the exact cells stay
// empty and change their reason. Does nothing when no run is going.
void TStratifiedArea::CancelExact() {
    if (!FRun->Running() || !FShown)
        return;
    FRun->Cancel();
    ShowRunning(false);
    // Both flags change before ShowValues. UndefinedReason tests ExactPending first, so leaving it
    // true would hide the cancel.
    FShown->ExactPending = false;
    FShown->ExactCancelled = true;
    ShowValues();
    FStatusBar.SetSimpleText(tr("正確な値の計算を中止しました"));
}

void TStratifiedArea::StrataChanged() {
    // A run for other strata is of no use any more.
    if (FRun->Running() && FShown) {
        // The run is not resumed if the edit is undone: the counts then match FShown again and are
        // no longer stale, but the exact values stay cancelled until the next Calculate.
        FRun->Cancel();
        ShowRunning(false);
        FShown->ExactPending = false;
        FShown->ExactCancelled = true;
        ShowValues();
        // ShowValues has already updated the staleness.
        return;
    }
    ShowStaleness();
}

// A new level does not cancel the run, whose result belongs to the level stored in FShown; the
// values are marked as stale instead.
void TStratifiedArea::LevelChanged(long double levelPercent) {
    FLevelPercent = levelPercent;
    ShowStaleness();
}

void TStratifiedArea::Clear() {
    FRun->Cancel();
    ShowRunning(false);
    // With FShown empty, Changes reports no difference and ShowStaleness returns early, so later
    // edits mark nothing until the next Calculate.
    FShown.reset();
    for (TMeasureGrid* grid : {FCmh, FEstimates, FTests})
        grid->Clear();
    FPlot->Clear();
}

// Tests run from the most specific cause to the most general, and the first match wins. FShown
// must hold a value. For instance, or_cmle during a run gives the reason for pending values, while
// or_mh skips the exact block and goes on to the causes shared by the whole result.
QString TStratifiedArea::UndefinedReason(std::string_view field) const {
    const TShownStrata& shown = *FShown;
    if (IsExact(field)) {
        if (shown.ExactPending)
            return tr("計算中です");
        if (shown.ExactCancelled)
            return tr("計算を中止したため求めていません");
        // The cause is recognised by words in the analysis's error text, here and for too many
        // strata below. If that wording changes, these tests must follow, or a later and less
        // precise reason is shown.
        if (shown.Result.error.find("too large") != std::string::npos)
            return tr("層が大きすぎるため正確な値は求めていません");
    }
    if (shown.Result.error.find("too many strata") != std::string::npos)
        return tr("層が多すぎるため求められません");
    if (shown.Result.strata.empty())
        return tr("度数がすべて0のため求められません");
    // The prefix takes in the fields with and without the correction, such as breslow_day_p and
    // breslow_day_uncorrected_p.
    if (field.starts_with("breslow_day"))
        return tr("周辺度数がすべて正の層が2つ未満か、オッズ比が定まらないため求められません");
    return tr("この層の組では値が定まりません");
}

void TStratifiedArea::ShowValues() {
    // Built from the strata in FShown and not from the grid, so that the input in the record is
    // the one the values belong to.
    const Record record = StratifiedRecordOf(InputOf(FShown->Strata), FShown->Result);
    for (TMeasureGrid* grid : {FCmh, FEstimates, FTests})
        grid->Show(record, [this](std::string_view field) { return UndefinedReason(field); });
    ShowPlot();
    ShowStaleness();
}

// Pairs the labels with the analysed strata by position. With totals of 20, 0 and 15, the second
// label is dropped, and labels 1 and 3 meet the two strata of the result.
void TStratifiedArea::ShowPlot() {
    const TShownStrata& shown = *FShown;
    const StratifiedMeasures& measures = shown.Result.measures;
    TForestData data{{},
                     {},
                     {measures.or_mh, measures.or_mh_lower, measures.or_mh_upper},
                     {measures.or_cmle, measures.or_exact_lower, measures.or_exact_upper},
                     shown.LevelPercent / 100,
                     shown.ExactPending};
    // The analysis keeps the strata with a count, in their order.
    for (std::size_t k = 0; k < shown.Strata.size(); ++k)
        if (TotalOf(shown.Strata[k]) > 0 && k < shown.Labels.size())
            data.Labels.push_back(shown.Labels[k]);
    for (const StratumDetail& stratum : shown.Result.strata)
        data.Strata.push_back({{stratum.or_sample, stratum.or_woolf_lower, stratum.or_woolf_upper},
                               stratum.weight,
                               stratum.haldane});
    // Evens out the two lists. When the analysis returned no strata, as when it refuses the input,
    // the labels are cut to none as well.
    data.Labels.resize(data.Strata.size());
    FPlot->Show(std::move(data));
}

TChanges TStratifiedArea::Changes() const {
    if (!FShown)
        return {};
    // Compares values, not edits: a count changed from 5 to 6 and back to 5 is no change. Labels
    // are not compared, so renaming a stratum leaves the values current.
    return {.Counts = FShown->Strata != FGrid->Strata(),
            .Level = FShown->LevelPercent != FLevelPercent};
}

void TStratifiedArea::ShowStaleness() {
    if (!FShown)
        return;
    const TChanges changes = Changes();
    for (TMeasureGrid* grid : {FCmh, FEstimates, FTests})
        grid->MarkStale(changes);
    FPlot->SetStale(StaleReason(changes.Counts, changes.Level));
    EndStaleStatus(FStatusBar, {StaleReason(changes.Counts, false),
                                StaleReason(changes.Counts, changes.Level)});
}

std::string TStratifiedArea::ReportText(long double levelPercent) const {
    // Must precede the reading of FShown below: the commit can change the strata and, through
    // StrataChanged, cancel a run and alter the flags.
    FGrid->CommitEditing();
    const std::vector<Stratum> strata = FGrid->Strata();
    const RecordInput input = InputOf(strata);
    // The values shown where they are of these strata at this level (the
    // exact ones as far as they are computed); otherwise the closed forms of
    // the strata as they stand, never the exact values on the window's thread.
    const bool current = FShown && FShown->Strata == strata && FShown->LevelPercent == levelPercent;
    const Record record =
        StratifiedRecordOf(input, current ? FShown->Result : ClosedForms(strata, levelPercent));
    return StratifiedDesign.reportOf(input, OptionsAt(levelPercent), record).text;
}

std::string TStratifiedArea::Html(long double levelPercent) const {
    THtmlTable html;
    std::vector<std::string> headings;
    for (int column = 0; column < TStrataGrid::kColumns; ++column)
        headings.push_back(
            FGrid->horizontalHeaderItem(column)->text().replace(u'\n', u' ').toStdString());
    html.Row(headings, "th");
    const std::vector<Stratum> strata = FGrid->Strata();
    // A column sum can outgrow 32 bits, as two strata with 2147483647 in the same cell give
    // 4294967294.
    std::array<std::int64_t, 4> totals{};
    for (std::size_t k = 0; k < strata.size(); ++k) {
        std::vector<std::string> cells{FGrid->Label(static_cast<int>(k)).toStdString()};
        for (std::size_t i = 0; i < 4; ++i) {
            cells.push_back(FormatInteger(strata[k][i]));
            totals[i] += strata[k][i];
        }
        html.Row(cells);
    }
    std::vector<std::string> totalRow{tr("合計").toStdString()};
    for (const std::int64_t total : totals)
        totalRow.push_back(FormatInteger(total));
    html.Row(totalRow);
    html.Row({tr("信頼水準（%）").toStdString(), FormatGeneral(levelPercent, FDecimalSeparator)});
    TOmissions omissions;
    // The counts above come from the grid as it stands, but the values come from the strata last
    // calculated. Changes() goes along with the record so that each grid knows about a difference.
    const std::optional<Record> record =
        FShown ? std::optional<Record>(StratifiedRecordOf(InputOf(FShown->Strata), FShown->Result))
               : std::nullopt;
    for (const TMeasureGrid* grid : {FCmh, FEstimates, FTests})
        grid->AddHtmlRows(html, omissions, record ? &*record : nullptr, Changes());
    // One omissions object is passed through the three grids, so its note can be added only after
    // the last of them.
    omissions.AddNote(html);
    return html.Html();
}
