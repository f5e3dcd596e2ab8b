#pragma once

#include "analysis/measures/EffectMeasures.h"
#include "analysis/report/TableAnalysis.h"
#include "window/EffectRows.h"
#include "window/ResultField.h"
#include "window/ResultOrigins.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class TPowerDialog;
class TSaNumEditExC;
class TStatusBar;
class TUnconditionalRows;

// The measures as last shown, with the counts and the confidence level they
// were computed for.
struct TShownEffects {
    EffectMeasures Measures;
    TCounts Counts{};
    long double LevelPercent = 95;
    bool UpperTail = true;
};

// What has changed since the measures shown were computed: other counts put
// every value out of date, another level only the intervals.
struct TEffectStaleness {
    bool Counts = false;
    bool Level = false;
};

TEffectStaleness StalenessOf(const TShownEffects& shown, const TCounts& counts,
                             long double levelPercent);

// The effect sizes area below the table and the tests: every effect size
// with its confidence interval, the exact unconditional tests beside the
// rows that have no interval, the confidence level field that sets the level
// and the button of the power and sample-size dialog. Values appear at Calculate; once the counts
// or the level change they are drawn as out of date until the next Calculate.
class TEffectArea : public QWidget {
    Q_OBJECT

public:
    // The area's height under Japanese, which the main window reserves.
    static constexpr int kHeight = 240;
    // The caption column's width, which the designs' grids share so that
    // their columns line up with the level field above.
    static constexpr int kCaptionWidth = 177;

    TEffectArea(TStatusBar& statusBar, char decimalSeparator, QWidget* parent);

    // Computes and shows every measure of the table at the level of the
    // level field. Raises no error: a measure that fails shows as undefined.
    void ShowMeasures(const TTableAnalysis& table);
    // The table has taken new counts: the values shown are out of date while
    // they differ from the counts the values were computed for.
    void TableChanged(const TTableAnalysis& table);
    // No values, as before the first Calculate.
    void Clear();

    // A control of the window beside the title, before the level.
    void AddToTitleRow(QWidget& widget);
    // The rows of another design, which it shows in place of the effect sizes
    // below the title row (hidden until then).
    void AddRowsOfDesign(QWidget& rows);
    // Shows those rows under their own title, or (null) the effect sizes
    // under theirs.
    void ShowRows(QWidget* rowsOfDesign, const QString& title);

    const std::optional<TShownEffects>& Shown() const { return FShown; }
    TEffectStaleness Staleness() const;
    // The level field's value in percent.
    long double LevelPercent() const { return FLevelPercent; }
    // Fired when the level field takes a level (a fraction, 0.95 for 95 %).
    std::function<void(long double level)> OnLevelChange;
    // The area's controls in their tab order.
    std::vector<QWidget*> TabOrder() const;

private:
    // The estimate's field, then the interval's two when the row has one.
    using TRowFields = std::vector<TMeasureDisplay*>;

    void CreateControls();
    QString OwnTitle() const;
    void AddRow(const TEffectRow& row, int gridRow);
    QLabel* AddNote(const char* name, int gridRow, int rowsAbove);
    void OpenPowerDialog();
    bool TakeLevel();
    QString LevelRefusal() const;
    void ShowHaldaneNote(const TTableAnalysis& table, bool corrected);
    void ShowNntNote(const EffectMeasures& measures);
    void ShowStaleness();

    TStatusBar& FStatusBar;
    char FDecimalSeparator;
    long double FLevelPercent = 95;
    std::optional<TShownEffects> FShown;
    TCounts FTableCounts{};

    QLabel* FTitle = nullptr;
    QHBoxLayout* FTitleRow = nullptr;
    TSaNumEditExC* FLevel = nullptr;
    QLabel* FHaldaneNote = nullptr;
    QLabel* FNntNote = nullptr;
    TUnconditionalRows* FUnconditional = nullptr;
    QPushButton* FPowerButton = nullptr;
    TPowerDialog* FPowerDialog = nullptr;
    std::vector<TRowFields> FRows;
    std::vector<QWidget*> FTabOrder;
    // The controls of the effect sizes below the title row, and the grid
    // rows they take.
    std::vector<QWidget*> FOwnRows;
    int FRowCount = 0;
    std::vector<QWidget*> FRowsOfDesigns;
};
