#pragma once

#include "analysis/report/TableAnalysis.h"
#include "analysis/unconditional/UnconditionalMeasures.h"
#include "window/ResultOrigins.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TBackgroundRun;
class TMeasureDisplay;
class TStatusBar;

// The exact unconditional tests among the effect sizes: Boschloo's two-sided
// p-value, Boschloo's one-sided one in the direction of the one-sided Fisher
// probability (the upper tail when ad >= bc) and Barnard's pooled two-sided
// p-value. Computed at Calculate; a large table is computed off the window's
// thread with a busy mark and a stop button, and a new table, another
// Calculate or the button cancels it. Values out of date are marked as the
// effect sizes are.
class TUnconditionalRows : public QObject {
    Q_OBJECT

public:
    // The largest table computed on the window's thread: a few milliseconds.
    static constexpr std::int64_t kLargestTableInPlace = 300;

    // Lays out the rows in `grid` from `firstRow` on: the caption over
    // `captionSpan` columns from `captionColumn`, the value in `valueColumn`,
    // the busy mark and the stop button beside the values.
    TUnconditionalRows(QWidget& area, QGridLayout& grid, int firstRow, int captionColumn,
                       int captionSpan, int valueColumn, TStatusBar& statusBar,
                       char decimalSeparator);

    void Calculate(const TTableAnalysis& table);
    void TableChanged(const TCounts& counts);
    void Clear();
    void Cancel();
    bool Running() const;

    // The captions and the values, for the area to hide under another
    // design; the busy mark and the stop button show only while a run goes on.
    const std::vector<QWidget*>& Widgets() const { return FWidgets; }
    // The values, then the stop button.
    std::vector<QWidget*> TabOrder() const;

    // The computation, replaceable by a test.
    std::function<UnconditionalResult(const TCounts&, std::stop_token)> Compute;

private:
    void Start(const TCounts& counts, bool upperTail);
    void Show(const UnconditionalMeasures& measures, const QString& reason);
    void ShowUndefined(const QString& reason);
    void ShowRunning(bool running);
    void ShowStaleness();
    QString ReasonOf(const UnconditionalResult& result) const;

    TStatusBar& FStatusBar;
    char FDecimalSeparator;
    TBackgroundRun* FRun;
    QTimer* FBusyDelay;
    std::vector<TMeasureDisplay*> FFields;
    std::vector<QWidget*> FValueWidgets;
    std::vector<QLabel*> FCaptions;
    QProgressBar* FBusy;
    QPushButton* FStop;
    std::vector<QWidget*> FWidgets;
    bool FUpperTail = true;
    // The counts of the values shown, and those of the table now.
    std::optional<TCounts> FShownCounts;
    TCounts FTableCounts{};
};
