/*
 * Builds three captioned p-value fields in a grid and fills them when a table is calculated, at
 * once for a small table or through a background run for a larger one. Calculate either writes the
 * fields itself or hands over to Start, whose posted result writes them later; both go through
 * Show, which picks each row's value with RowValue. The counts behind the shown values are kept
 * apart from the table's current counts, and ShowStaleness compares the two.
 */
#include "window/UnconditionalRows.h"

#include "analysis/fisher/FisherProbabilities.h"
#include "numedit/SaNumEditExE.h"
#include "window/BackgroundRun.h"
#include "window/ClickExplanation.h"
#include "window/ResultField.h"
#include "window/StaleReason.h"
#include "window/TableUndefinedReason.h"
#include "window/WindowControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// A run that ends within this time shows no busy mark.
constexpr int kBusyDelayMs = 200;
constexpr int kRunControlWidth = 64;

struct TUnconditionalRow {
    const char* Name;
    // Marked here for translation and translated by tr in the constructor, so the context string
    // must stay the class's name.
    const char* Label;
};

// The one-sided row takes the tail of the one-sided Fisher probability.
constexpr TUnconditionalRow kRows[] = {
    {"EffectBoschlooTwoSided", QT_TRANSLATE_NOOP("TUnconditionalRows", "Boschloo（両側）")},
    {"EffectBoschlooOneSided", QT_TRANSLATE_NOOP("TUnconditionalRows", "Boschloo（片側）")},
    {"EffectBarnardTwoSided", QT_TRANSLATE_NOOP("TUnconditionalRows", "Barnard（両側）")},
};

// The index follows the order of kRows. The default case serves the third row, so a row added to
// kRows needs its own case here or it would show Barnard's value.
MeasureValue RowValue(std::size_t row, const UnconditionalMeasures& m, bool upperTail) {
    switch (row) {
    case 0:
        return m.boschloo_two_sided;
    case 1:
        return upperTail ? m.boschloo_greater : m.boschloo_less;
    default:
        return m.barnard_two_sided;
    }
}

} // namespace

TUnconditionalRows::TUnconditionalRows(QWidget& area, QGridLayout& grid, int firstRow,
                                       int captionColumn, int captionSpan, int valueColumn,
                                       TStatusBar& statusBar, char decimalSeparator)
    : QObject(&area), FStatusBar(statusBar), FDecimalSeparator(decimalSeparator),
      FRun(new TBackgroundRun(this)), FBusyDelay(new QTimer(this)) {
    setObjectName(QStringLiteral("UnconditionalRows"));
    Compute = [](const TCounts& counts, std::stop_token stop) {
        return ComputeUnconditionalMeasures(counts[0], counts[1], counts[2], counts[3], stop);
    };
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const int gridRow = firstRow + static_cast<int>(i);
        const QString label = tr(kRows[i].Label);
        const std::string labelName = std::string(kRows[i].Name) + "Label";
        QLabel* caption = NewLabel(&area, labelName.c_str(), label);
        grid.addWidget(caption, gridRow, captionColumn, 1, captionSpan);
        auto* field = NewLaidOutField<TResultField<TSaNumEditExE>>(
            &area, kRows[i].Name, kProbabilityWidth, label, kProbability);
        field->SetRoundsToDecimals(true);
        ExplainOnClick(*field, FStatusBar);
        grid.addWidget(field, gridRow, valueColumn, Qt::AlignLeft);
        FCaptions.push_back(caption);
        FFields.push_back(field);
        FValueWidgets.push_back(field);
        FWidgets.push_back(caption);
        FWidgets.push_back(field);
    }

    FBusy = new QProgressBar(&area);
    FBusy->setObjectName(QStringLiteral("EffectUnconditionalBusy"));
    FBusy->setRange(0, 0);
    FBusy->setTextVisible(false);
    FBusy->setFixedSize(kRunControlWidth, kFieldHeight / 2);
    FBusy->setAccessibleName(tr("BoschlooとBarnardの検定を計算中"));
    grid.addWidget(FBusy, firstRow, valueColumn, Qt::AlignRight | Qt::AlignVCenter);
    FStop = new QPushButton(tr("中止(&S)"), &area);
    FStop->setObjectName(QStringLiteral("EffectUnconditionalStop"));
    FStop->setFixedSize(kRunControlWidth, kFieldHeight);
    FStop->setAutoDefault(true);
    FStop->setAccessibleDescription(tr("BoschlooとBarnardの検定の計算を中止します"));
    grid.addWidget(FStop, firstRow + 1, valueColumn, Qt::AlignRight);
    connect(FStop, &QPushButton::clicked, this, &TUnconditionalRows::Cancel);
    ShowRunning(false);

    FBusyDelay->setSingleShot(true);
    FBusyDelay->setInterval(kBusyDelayMs);
    connect(FBusyDelay, &QTimer::timeout, this, [this] { ShowRunning(true); });
}

std::vector<QWidget*> TUnconditionalRows::TabOrder() const {
    // The stop button is listed even while hidden; Qt passes over hidden widgets when Tab moves
    // the focus.
    std::vector<QWidget*> order = FValueWidgets;
    order.push_back(FStop);
    return order;
}

bool TUnconditionalRows::Running() const {
    return FRun->Running();
}

void TUnconditionalRows::Calculate(const TTableAnalysis& table) {
    const TCounts counts = CountsOf(table);
    FRun->Cancel();
    FTableCounts = counts;
    // Settles the tail RowValue uses: with a=8, b=2, c=3, d=7, ad=56 is at least bc=6, so the
    // one-sided row shows boschloo_greater.
    FUpperTail = OneSidedIsUpperTail(table.a, table.b, table.c, table.d);
    // The size limit comes first, so a table beyond it is not computed at all. Within it, and with
    // n1_ and n2_ both nonzero, n=300 is computed here and n=301 goes to a run.
    if (table.n > LargestUnconditionalTable) {
        ShowUndefined(tr("総度数が%1を超えるため求めていません").arg(LargestUnconditionalTable));
    } else if (table.n1_ == 0 || table.n2_ == 0) {
        ShowUndefined(UndefinedReason(table));
    } else if (table.n <= kLargestTableInPlace) {
        const UnconditionalResult result = Compute(counts, {});
        Show(result.measures, ReasonOf(result));
    } else {
        Start(counts, FUpperTail);
        // The values are not there yet, so FShownCounts must stay empty; the posted result sets
        // it.
        return;
    }
    FShownCounts = counts;
    ShowRunning(false);
    ShowStaleness();
}

// The values of the table before stay away while the run goes on: a
// cancelled run leaves the rows empty with the reason.
void TUnconditionalRows::Start(const TCounts& counts, bool upperTail) {
    for (TMeasureDisplay* field : FFields)
        field->Clear();
    // With no shown counts ShowStaleness returns early, so table edits cannot mark the emptied
    // fields as out of date.
    FShownCounts.reset();
    // The run works on its own copy, so replacing Compute meanwhile does not affect it.
    const auto compute = Compute;
    FRun->Start(
        [this, compute, counts, upperTail](std::stop_token stop,
                                           const TBackgroundRun::TPost& post) {
            UnconditionalResult result = compute(counts, stop);
            if (stop.stop_requested())
                return;
            // Widgets belong to the window's thread, so the computation touches none itself and
            // leaves showing to the posted function. That carries its own counts and tail, keeping
            // the values together with the counts they came from.
            post([this, result = std::move(result), counts, upperTail] {
                FUpperTail = upperTail;
                Show(result.measures, ReasonOf(result));
                FShownCounts = counts;
                ShowStaleness();
            });
        },
        [this] { ShowRunning(false); });
    FBusyDelay->start();
}

void TUnconditionalRows::Cancel() {
    // TableChanged calls this on every change. Without the check, finished values would be
    // overwritten by the message about stopping.
    if (!FRun->Running())
        return;
    FRun->Cancel();
    ShowRunning(false);
    ShowUndefined(tr("計算を中止しました。「計算」でもう一度求めます"));
}

void TUnconditionalRows::TableChanged(const TCounts& counts) {
    FTableCounts = counts;
    Cancel();
    ShowStaleness();
}

void TUnconditionalRows::Clear() {
    // Goes to the run directly, since this class's own Cancel would write its message into the
    // fields.
    FRun->Cancel();
    ShowRunning(false);
    FShownCounts.reset();
    for (TMeasureDisplay* field : FFields)
        field->Clear();
}

QString TUnconditionalRows::ReasonOf(const UnconditionalResult& result) const {
    return result.error.empty()
               ? tr("この表では値が定まりません")
               : tr("求められませんでした（%1）").arg(QString::fromStdString(result.error));
}

void TUnconditionalRows::Show(const UnconditionalMeasures& measures, const QString& reason) {
    for (std::size_t i = 0; i < FFields.size(); ++i)
        FFields[i]->ShowMeasure(RowValue(i, measures, FUpperTail), FDecimalSeparator, reason);
}

void TUnconditionalRows::ShowUndefined(const QString& reason) {
    Show(UnconditionalMeasures{}, reason);
}

// Turning the mark off also stops the waiting timer; otherwise a run that ended early would still
// bring up the busy mark when the delay ran out.
void TUnconditionalRows::ShowRunning(bool running) {
    if (!running)
        FBusyDelay->stop();
    FBusy->setVisible(running);
    FStop->setVisible(running);
}

void TUnconditionalRows::ShowStaleness() {
    if (!FShownCounts)
        return;
    // Compares counts rather than remembering an edit, so putting the calculated counts back makes
    // the values current again.
    const QString reason = StaleReason(*FShownCounts != FTableCounts, false);
    for (TMeasureDisplay* field : FFields)
        field->SetStale(reason);
}
