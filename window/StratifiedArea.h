#pragma once

#include "analysis/designs/Record.h"
#include "analysis/stratified/StratifiedMeasures.h"
#include "window/StaleReason.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TBackgroundRun;
class TEffectArea;
class TForestPlot;
class TMeasureGrid;
class TStatusBar;
class TStrataGrid;

// The strata and the level that values shown were computed for, and the values.
struct TShownStrata {
    std::vector<Stratum> Strata;
    std::vector<QString> Labels;
    long double LevelPercent = 95;
    StratifiedResult Result;
    // The exact values are being computed, or their run was cancelled.
    bool ExactPending = false;
    bool ExactCancelled = false;
};

// The area of the stratified design: the grid of strata in place of the
// table, the Cochran-Mantel-Haenszel tests below it, the Mantel-Haenszel and
// conditional estimates, the Breslow-Day tests and the exact test in the
// effect area, and the forest plot in place of the fourfold display. At
// Calculate the closed forms show at once; the exact values are computed off
// the window's thread, with a busy bar and a button that cancels them, which
// shows after 0.2 s. A new Calculate or a change of the strata cancels a run
// going on. Values follow the stale rule; an undefined one is empty with its
// reason.
class TStratifiedArea : public QObject {
    Q_OBJECT

public:
    TStratifiedArea(TStatusBar& statusBar, char decimalSeparator, QWidget& content,
                    TEffectArea& effectArea, QObject* parent);
    ~TStratifiedArea() override;

    void SetShown(bool shown);
    // The rows the effect area shows, and their title.
    QWidget& Rows() const { return *FRows; }
    QString RowsTitle() const;
    // The controls in the place of the table, which come first in the tab
    // order, and the values after the level.
    std::vector<QWidget*> InputTabOrder() const;
    std::vector<QWidget*> ResultTabOrder() const;
    QWidget& FirstInput() const;

    TStrataGrid& Grid() const { return *FGrid; }
    TForestPlot& Plot() const { return *FPlot; }

    void Calculate(long double levelPercent);
    void CancelExact();
    void LevelChanged(long double levelPercent);
    // No values, as before the first Calculate.
    void Clear();
    const std::optional<TShownStrata>& Shown() const { return FShown; }
    TChanges Changes() const;
    bool ExactRunning() const;

    // Copy: the design's text report of the strata at the level, of the
    // values shown where they are of them, and the table of the strata, the
    // level and the values shown.
    std::string ReportText(long double levelPercent) const;
    std::string Html(long double levelPercent) const;

private:
    void CreateControls(QWidget& content, TEffectArea& effectArea);
    void StrataChanged();
    void ShowValues();
    void ShowPlot();
    void ShowStaleness();
    void ShowRunning(bool running);
    QString UndefinedReason(std::string_view field) const;

    TStatusBar& FStatusBar;
    const char FDecimalSeparator;
    long double FLevelPercent = 95;
    std::optional<TShownStrata> FShown;
    std::vector<QWidget*> FControls;
    QLabel* FTitle = nullptr;
    TStrataGrid* FGrid = nullptr;
    QPushButton* FAddRow = nullptr;
    QPushButton* FRemoveRow = nullptr;
    QProgressBar* FBusy = nullptr;
    QLabel* FBusyText = nullptr;
    QPushButton* FCancel = nullptr;
    QTimer* FBusyDelay = nullptr;
    TMeasureGrid* FCmh = nullptr;
    QWidget* FRows = nullptr;
    TMeasureGrid* FEstimates = nullptr;
    TMeasureGrid* FTests = nullptr;
    TForestPlot* FPlot = nullptr;
    TBackgroundRun* FRun = nullptr;
};
