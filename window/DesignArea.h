#pragma once

#include "analysis/designs/Record.h"
#include "window/MeasureGrid.h"
#include "window/ResultOrigins.h"
#include "window/StaleReason.h"
#include "window/TableHeadings.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class THtmlTable;
class TStatusBar;

// The record of a design as last shown, with what it was computed for.
struct TShownRecord {
    Record Values;
    TCounts Counts{};
    long double LevelPercent = 95;
    std::optional<long double> PrevalencePercent;
};

// The area of a design other than the independent one: grids of the values
// of the design's record, computed at Calculate for the window's table at
// the level of the level field (and at the design's own settings), never
// with an error: an undefined value shows its reason. The values are drawn
// as out of date while the counts or a setting they depend on differ from
// those they were computed for. Copy takes the design's text report, the
// report tool's, and a table of the values.
class TDesignArea : public QObject {
    Q_OBJECT

public:
    TDesignArea(const RecordDescription& design, TStatusBar& statusBar, char decimalSeparator,
                QObject* parent);

    // What the rows and columns of the table are under the design.
    virtual THeadingTexts Headings() const = 0;
    // The rows the effect area shows in place of the effect sizes, and their title.
    TMeasureGrid& Rows() const { return *FRows; }
    virtual QString RowsTitle() const = 0;
    // Shows or hides the area's controls beside the table (the rows are the
    // effect area's to show).
    void SetShown(bool shown);
    // The area's controls in their tab order.
    virtual std::vector<QWidget*> TabOrder() const;

    // Computes the record of the counts and shows its values.
    void Calculate(const TCounts& counts, long double levelPercent);
    void TableChanged(const TCounts& counts);
    void LevelChanged(long double levelPercent);
    // No values, as before the first Calculate.
    void Clear();
    const std::optional<TShownRecord>& Shown() const { return FShown; }
    // What has changed since the values shown were computed.
    TChanges Changes() const;

    // The design's text report of the counts at the level and settings in
    // force: of the values shown where they are of those.
    std::string ReportText(const TCounts& counts, long double levelPercent) const;
    // Copy's table: the counts and totals, named by the headings, the
    // settings in force, then every value, left out where it is not of them.
    std::string Html(const TCounts& counts, long double levelPercent) const;

protected:
    // A grid of the area's values, in the order Copy writes them.
    TMeasureGrid& AddGrid(const TGridLayout& layout, QWidget* parent);
    // Which of them the effect area shows.
    void SetRows(TMeasureGrid& rows) { FRows = &rows; }
    // A control beside the table, shown and hidden with the area.
    void AddControl(QWidget& control) { FControls.push_back(&control); }
    // A setting of the design's own (the prevalence) has been taken.
    void SettingChanged();

    const std::vector<TMeasureGrid*>& Grids() const { return FGrids; }
    TStatusBar& StatusBar() const { return FStatusBar; }
    char DecimalSeparator() const { return FDecimalSeparator; }

    // The prevalence in percent, for a design that takes one.
    virtual std::optional<long double> PrevalencePercent() const { return std::nullopt; }
    // Why a value of the field is undefined for these counts.
    virtual QString UndefinedReason(const TCounts& counts, std::string_view field) const = 0;
    // The rows of the design's own settings in Copy's table, after the level.
    virtual void AddHtmlSettings(THtmlTable&) const {}

private:
    RecordOptions Options(long double levelPercent,
                          std::optional<long double> prevalencePercent) const;
    void ShowStaleness();

    const RecordDescription& FDesign;
    TStatusBar& FStatusBar;
    const char FDecimalSeparator;
    std::vector<TMeasureGrid*> FGrids;
    std::vector<QWidget*> FControls;
    TMeasureGrid* FRows = nullptr;
    std::optional<TShownRecord> FShown;
    TCounts FTableCounts{};
    long double FLevelPercent = 95;
};

// The counts of a record's input, and their sum.
RecordInput InputOf(const TCounts& counts);
std::int64_t TotalOf(const TCounts& counts);
