/*
 * Keeps one design's record on show in a set of grids and tracks whether it still fits the window.
 * Calculate stores the computed record with its counts, level and prevalence. Later edits replace
 * only the current counts, level or setting and recompute nothing; ShowStaleness then compares
 * them with the stored ones and marks the grids. Both copy functions take the counts and level
 * from the caller and draw on the stored record.
 */
#include "window/DesignArea.h"

#include "analysis/numeric/NumberFormat.h"
#include "window/HtmlTable.h"

#include <numeric>

RecordInput InputOf(const TCounts& counts) {
    return {{counts}};
}

std::int64_t TotalOf(const TCounts& counts) {
    // The 64-bit start value makes the whole sum 64 bits wide: four counts of 2000000000 give
    // 8000000000, which 32 bits cannot hold.
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

TDesignArea::TDesignArea(const RecordDescription& design, TStatusBar& statusBar,
                         char decimalSeparator, QObject* parent)
    : QObject(parent), FDesign(design), FStatusBar(statusBar), FDecimalSeparator(decimalSeparator) {
}

TMeasureGrid& TDesignArea::AddGrid(const TGridLayout& layout, QWidget* parent) {
    auto* grid = new TMeasureGrid(layout, FDesign, FStatusBar, FDecimalSeparator, parent);
    FGrids.push_back(grid);
    return *grid;
}

void TDesignArea::SetShown(bool shown) {
    for (QWidget* control : FControls)
        control->setVisible(shown);
}

std::vector<QWidget*> TDesignArea::TabOrder() const {
    std::vector<QWidget*> order;
    for (const TMeasureGrid* grid : FGrids)
        order.insert(order.end(), grid->TabOrder().begin(), grid->TabOrder().end());
    return order;
}

RecordOptions TDesignArea::Options(long double levelPercent,
                                   std::optional<long double> prevalencePercent) const {
    RecordOptions options;
    options.confidenceLevel = levelPercent / 100;
    // The test is for a prevalence being there, not for its value, so 0 is passed on too; 10
    // percent becomes 0.1.
    if (prevalencePercent)
        options.prevalence = *prevalencePercent / 100;
    return options;
}

void TDesignArea::Calculate(const TCounts& counts, long double levelPercent) {
    FLevelPercent = levelPercent;
    FTableCounts = counts;
    // Read once, so that the record and the setting stored beside it agree.
    const std::optional<long double> prevalence = PrevalencePercent();
    FShown = TShownRecord{FDesign.compute(InputOf(counts), Options(levelPercent, prevalence)),
                          counts, levelPercent, prevalence};
    for (TMeasureGrid* grid : FGrids)
        grid->Show(FShown->Values,
                   [&](std::string_view field) { return UndefinedReason(counts, field); });
    // The current counts, level and prevalence now equal the stored ones, so the grids get a set
    // of changes that is all false.
    ShowStaleness();
}

void TDesignArea::TableChanged(const TCounts& counts) {
    FTableCounts = counts;
    ShowStaleness();
}

void TDesignArea::LevelChanged(long double levelPercent) {
    FLevelPercent = levelPercent;
    ShowStaleness();
}

// The derived class must store its new value before this call, since Changes reads it through
// PrevalencePercent.
void TDesignArea::SettingChanged() {
    ShowStaleness();
}

void TDesignArea::Clear() {
    FShown.reset();
    for (TMeasureGrid* grid : FGrids)
        grid->Clear();
}

TChanges TDesignArea::Changes() const {
    if (!FShown)
        return {};
    // The comparisons are exact: a level taken from 95 to 90 and back to 95 counts as unchanged
    // again. Two absent prevalences are equal, so a design without one never reports that change.
    return {.Counts = FShown->Counts != FTableCounts,
            .Level = FShown->LevelPercent != FLevelPercent,
            .Prevalence = FShown->PrevalencePercent != PrevalencePercent()};
}

void TDesignArea::ShowStaleness() {
    if (!FShown)
        return;
    const TChanges changes = Changes();
    for (TMeasureGrid* grid : FGrids)
        grid->MarkStale(changes);
    EndStaleStatus(FStatusBar,
                   {StaleReason(changes.Counts, false), StaleReason(changes.Counts, changes.Level),
                    StaleReason(changes.Counts, false, changes.Prevalence)});
}

std::string TDesignArea::ReportText(const TCounts& counts, long double levelPercent) const {
    const RecordInput input = InputOf(counts);
    const std::optional<long double> prevalence = PrevalencePercent();
    const RecordOptions options = Options(levelPercent, prevalence);
    // The values shown where they are of these counts and settings;
    // otherwise those of the table as it stands.
    if (FShown && FShown->Counts == counts && FShown->LevelPercent == levelPercent &&
        FShown->PrevalencePercent == prevalence)
        return FDesign.reportOf(input, options, FShown->Values).text;
    return FDesign.report(input, options).text;
}

std::string TDesignArea::Html(const TCounts& counts, long double levelPercent) const {
    THtmlTable html;
    const auto [a, b, c, d] = counts;
    // The order must be that of FieldNames, as the loop below pairs the two by index: cells, row
    // totals, column totals, grand total. Counts 1, 2, 3, 4 give 1, 2, 3, 4, 3, 7, 4, 6, 10.
    const std::int64_t values[TTableHeadings::kFields] = {a,
                                                          b,
                                                          c,
                                                          d,
                                                          std::int64_t{a} + b,
                                                          std::int64_t{c} + d,
                                                          std::int64_t{a} + c,
                                                          std::int64_t{b} + d,
                                                          TotalOf(counts)};
    const auto names = TTableHeadings::FieldNames(Headings());
    for (std::size_t i = 0; i < names.size(); ++i)
        html.Row({names[i].toStdString(), FormatInteger(values[i])});
    html.Row({tr("信頼水準（%）").toStdString(), FormatGeneral(levelPercent, FDecimalSeparator)});
    AddHtmlSettings(html);
    TOmissions omissions;
    // Before the first Calculate the changes are all false as well, so only the null pointer tells
    // the grids that there are no values.
    const Record* record = FShown ? &FShown->Values : nullptr;
    for (const TMeasureGrid* grid : FGrids)
        grid->AddHtmlRows(html, omissions, record, Changes());
    omissions.AddNote(html);
    return html.Html();
}
