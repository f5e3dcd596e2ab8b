#pragma once

#include "analysis/measures/EffectMeasures.h"
#include "analysis/report/TableAnalysis.h"
#include "window/EffectRows.h"
#include "window/ResultField.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class TSaNumEdit;
class TSaNumEditExC;
class TSaNumEditExE;
class TStatusBar;

// The measures as last shown, with the confidence level they were computed at.
struct TShownEffects {
    EffectMeasures Measures;
    long double LevelPercent = 95;
    bool UpperTail = true;
};

// Why a measure of this table has no value, for its tooltip and the status bar.
QString UndefinedReason(const TTableAnalysis& table);

// The effect sizes area below the table and the tests: every effect size
// with its confidence interval, and the confidence level field that sets the
// level. Values appear at Calculate.
class TEffectArea : public QWidget {
public:
    static constexpr int kHeight = 240;

    TEffectArea(TStatusBar& statusBar, char decimalSeparator, QWidget* parent);

    // Computes and shows every measure of the table at the level of the
    // level field. Raises no error: a measure that fails shows as undefined.
    void ShowMeasures(const TTableAnalysis& table);

    const std::optional<TShownEffects>& Shown() const { return FShown; }
    // The level field's value in percent.
    long double LevelPercent() const { return FLevelPercent; }
    // Fired when the level field takes a new level (a fraction, 0.95 for 95 %).
    std::function<void(long double level)> OnLevelChange;
    // The area's controls in their tab order.
    std::vector<QWidget*> TabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The estimate's field, then the interval's two when the row has one.
    using TRowFields = std::vector<TMeasureDisplay*>;

    void CreateControls();
    void LevelExit(TSaNumEdit& Sender);
    void AddRow(const TEffectRow& row, int top);
    void ShowHaldaneNote(const TTableAnalysis& table, bool corrected);

    TStatusBar& FStatusBar;
    char FDecimalSeparator;
    long double FLevelPercent = 95;
    std::optional<TShownEffects> FShown;

    TSaNumEditExC* FLevel = nullptr;
    QLabel* FHaldaneNote = nullptr;
    std::vector<TRowFields> FRows;
    std::vector<QWidget*> FTabOrder;
};
