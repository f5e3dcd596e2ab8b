/*
 * Builds a grid of result fields from a constant layout, fills the fields from a record and writes
 * the same values as HTML rows. The constructor makes the headings, then turns each layout row
 * into a TRow whose values know their index in the record, their kind and their accessible name.
 * Show, Clear, MarkStale and AddHtmlRows walk these rows afterwards. The grid keeps references to
 * the layout, the design and the status bar, so all three must outlive it.
 */
#include "window/MeasureGrid.h"

#include "analysis/numeric/NumberFormat.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "window/ClickExplanation.h"
#include "window/HtmlTable.h"
#include "window/ResultField.h"
#include "window/WindowControls.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <stdexcept>
#include <variant>

namespace {

// Captions stand in column 0, the value of layout column k in column k + 1, and the methods in the
// column after the last value.
constexpr int kCaptionColumn = 0;
constexpr int kHeadingRow = 0;
constexpr int kSettingRow = 1;

// Turns a layout's field name into an index once, while the grid is built. A name the design lacks
// throws there, so a misspelled layout shows itself at construction.
std::size_t FieldIndex(const RecordDescription& design, std::string_view name) {
    const auto field = std::find_if(design.fields.begin(), design.fields.end(),
                                    [name](const FieldDescription& f) { return f.name == name; });
    if (field == design.fields.end())
        throw std::logic_error("no field " + std::string(name) + " in the design");
    return static_cast<std::size_t>(field - design.fields.begin());
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Expects a value that IsStale has found out of date: what is neither changed by the counts nor a
// limit is taken to depend on the prevalence. Changed counts are named first, even when the level
// or the prevalence has changed too.
TOmission OmissionFor(TGridValue kind, const TChanges& changes) {
    if (changes.Counts)
        return TOmission::CountsChanged;
    return kind == TGridValue::Limit ? TOmission::LevelChanged : TOmission::PrevalenceChanged;
}

// Changed counts affect every kind; the level affects limits alone and the prevalence AtPrevalence
// alone. After a change of level only, an estimate therefore still holds.
bool IsStale(TGridValue kind, const TChanges& changes) {
    return changes.Counts || (kind == TGridValue::Limit && changes.Level) ||
           (kind == TGridValue::AtPrevalence && changes.Prevalence);
}

} // namespace

TMeasureGrid::TMeasureGrid(const TGridLayout& layout, const RecordDescription& design,
                           TStatusBar& statusBar, char decimalSeparator, QWidget* parent)
    : QWidget(parent), FLayout(layout), FDesign(design), FStatusBar(statusBar),
      FDecimalSeparator(decimalSeparator) {
    setObjectName(QString::fromLatin1(layout.Name));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kGridColumnGap);
    grid->setVerticalSpacing(kGridRowGap);
    grid->setColumnMinimumWidth(kCaptionColumn, layout.CaptionWidth);
    AddHeadings(layout);
    // The first value row is grid row 2 with a setting row and 1 without.
    int gridRow = layout.SettingRow ? kSettingRow + 1 : kHeadingRow + 1;
    for (const TGridRow& row : layout.Rows)
        AddRow(layout, row, gridRow++);
    // Room the grid is given beyond what it needs stays right of and below it.
    grid->setColumnStretch(static_cast<int>(layout.Columns.size()) + 2, 1);
    // The loop has left gridRow one past the last value row, so the stretch falls on an empty row
    // and the value rows keep their height.
    grid->setRowStretch(gridRow, 1);
}

QString TMeasureGrid::Translated(const char* text) const {
    return QCoreApplication::translate(FLayout.Context, text);
}

void TMeasureGrid::AddHeadings(const TGridLayout& layout) {
    // The cast holds because the constructor installs a QGridLayout before it calls this. The
    // parameter hides the member function of the same name, hence `this->`.
    auto* grid = static_cast<QGridLayout*>(this->layout());
    const std::string name(layout.Name);
    if (layout.Title) {
        // Above columns without headings the title runs across them.
        const bool headed = std::any_of(layout.Columns.begin(), layout.Columns.end(),
                                        [](const TGridColumn& column) { return column.Heading; });
        grid->setRowMinimumHeight(kHeadingRow, kHeadingHeight);
        grid->addWidget(NewLabel(this, (name + "Title").c_str(), Translated(layout.Title), true),
                        kHeadingRow, kCaptionColumn, 1,
                        headed ? 1 : static_cast<int>(layout.Columns.size()) + 2);
    }
    int column = kCaptionColumn + 1;
    for (const TGridColumn& heading : layout.Columns) {
        // A column without a heading still adds an empty text, so that FHeadings keeps one entry
        // for each column when AddHtmlRows writes the header row.
        FHeadings.push_back(heading.Heading ? Translated(heading.Heading) : QString());
        if (heading.Heading) {
            grid->setRowMinimumHeight(kHeadingRow, kHeadingHeight);
            const std::string headingName = name + "Heading" + std::to_string(column);
            grid->addWidget(NewLabel(this, headingName.c_str(), FHeadings.back()), kHeadingRow,
                            column);
        }
        ++column;
    }
    // After the loop `column` is one past the last value column, where AddRow puts the methods.
    if (layout.MethodHeading) {
        FHeadings.push_back(Translated(layout.MethodHeading));
        grid->addWidget(NewLabel(this, (name + "MethodHeading").c_str(), FHeadings.back()),
                        kHeadingRow, column);
    }
}

void TMeasureGrid::AddRow(const TGridLayout& layout, const TGridRow& row, int gridRow) {
    auto* grid = static_cast<QGridLayout*>(this->layout());
    const std::string name(row.Name);
    // An empty caption marks a further interval of the row above: it gets no caption label and,
    // below, no field in its first column.
    const bool continued = *row.Caption == '\0';
    if (!continued)
        grid->addWidget(NewLabel(this, (name + "Label").c_str(), Translated(row.Caption)), gridRow,
                        kCaptionColumn);
    TRow shown{Translated(row.Subject), row.Method ? Translated(row.Method) : QString(), {}};
    for (std::size_t k = 0; k < layout.Columns.size(); ++k) {
        const TGridColumn& column = layout.Columns[k];
        if (!row.Fields[k]) {
            // The empty entry keeps position k of Values in step with layout column k.
            shown.Values.emplace_back();
            continue;
        }
        // The order of subject and role is itself translatable. "McNemar検定（正確）" with the role
        // "両側のp値" reads "McNemar検定（正確） 両側のp値".
        QString accessibleName = column.Role ? QCoreApplication::translate("TMeasureGrid", "%1 %2")
                                                   .arg(shown.Subject, Translated(column.Role))
                                             : shown.Subject;
        // The row's own method goes before the column's. Only limits are named with it, since they
        // are what differs between the intervals of one estimate.
        const char* method = row.Method ? row.Method : column.Method;
        if (column.Value == TGridValue::Limit && method)
            accessibleName = QCoreApplication::translate("TMeasureGrid", "%1（%2）")
                                 .arg(accessibleName, Translated(method));
        TValue value{FieldIndex(FDesign, row.Fields[k]), column.Value, accessibleName};
        // A further interval does not show the estimate of the row above again.
        if (!(continued && k == 0)) {
            // Makes a field of the given type and returns it as TMeasureDisplay, through which the
            // rows handle both field types alike. Fields enter FTabOrder as they are made: row by
            // row, from left to right.
            const auto add = [&]<typename TField>(int width, const TFieldSettings& settings) {
                auto* field = NewLaidOutField<TResultField<TField>>(this, row.Fields[k], width,
                                                                    accessibleName, settings);
                field->SetRoundsToDecimals(true);
                ExplainOnClick(*field, FStatusBar);
                grid->addWidget(field, gridRow, static_cast<int>(k) + 1, Qt::AlignLeft);
                FTabOrder.push_back(field);
                return static_cast<TMeasureDisplay*>(field);
            };
            // The kind decides the field type and its settings: only probabilities use
            // TSaNumEditExE, and the three effect kinds share one setting.
            switch (column.Value) {
            case TGridValue::Probability:
                value.Field =
                    add.template operator()<TSaNumEditExE>(kProbabilityWidth, kProbability);
                break;
            case TGridValue::Statistic:
                value.Field = add.template operator()<TSaNumEditExC>(kValueWidth, kStatistic);
                break;
            case TGridValue::Estimate:
            case TGridValue::Limit:
            case TGridValue::AtPrevalence:
                value.Field = add.template operator()<TSaNumEditExC>(kValueWidth, kEffect);
                break;
            }
        }
        // Stored even when no field was made: Field stays null and the walks over the fields skip
        // it, but AddHtmlRows still writes the value.
        shown.Values.emplace_back(value);
    }
    if (row.Method)
        grid->addWidget(NewLabel(this, (name + "Method").c_str(), shown.Method), gridRow,
                        static_cast<int>(layout.Columns.size()) + 1);
    FRows.push_back(shown);
}

// Needs a layout with SettingRow set; without it grid row 1 already holds the first value row.
// Adding the widgets to the layout makes them children of this grid.
void TMeasureGrid::PlaceSetting(QWidget& caption, QWidget& field, QWidget& unit) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int values = static_cast<int>(FLayout.Columns.size());
    grid->addWidget(&caption, kSettingRow, kCaptionColumn);
    grid->addWidget(&field, kSettingRow, kCaptionColumn + 1, Qt::AlignLeft);
    grid->addWidget(&unit, kSettingRow, values + 1);
}

// The index found in the design is used on the record's values, so the record must come from the
// same design. A record that is too short, or a value that is no MeasureValue, throws. The reason
// is asked for with each field shown, whether or not its value is defined.
void TMeasureGrid::Show(const Record& record, const TUndefinedReason& undefinedReason) {
    for (const TRow& row : FRows)
        for (const std::optional<TValue>& value : row.Values)
            if (value && value->Field)
                value->Field->ShowMeasure(std::get<MeasureValue>(record.values.at(value->Index)),
                                          FDecimalSeparator,
                                          undefinedReason(FDesign.fields[value->Index].name));
}

void TMeasureGrid::Clear() {
    for (const TRow& row : FRows)
        for (const std::optional<TValue>& value : row.Values)
            if (value && value->Field)
                value->Field->Clear();
}

// Level and prevalence are passed on only to the kinds that depend on them. With the level alone
// changed, an estimate gets three times false, which ends any earlier mark.
void TMeasureGrid::MarkStale(const TChanges& changes) {
    for (const TRow& row : FRows)
        for (const std::optional<TValue>& value : row.Values)
            if (value && value->Field)
                value->Field->SetStale(
                    StaleReason(changes.Counts, value->Kind == TGridValue::Limit && changes.Level,
                                value->Kind == TGridValue::AtPrevalence && changes.Prevalence));
}

std::string TMeasureGrid::Text(const RecordValue& value) const {
    const MeasureValue& measure = std::get<MeasureValue>(value);
    // A value that is not finite is written as the word for its kind instead of a number.
    return measure.IsFinite() ? FormatGeneral(measure.value, FDecimalSeparator)
                              : std::string(MeasureWord(measure.kind));
}

void TMeasureGrid::AddHtmlRows(THtmlTable& html, TOmissions& omissions, const Record* record,
                               const TChanges& changes) const {
    const auto cell = [&](const TValue& value) {
        // The record is tested before it is read, and a missing one is the reason given whatever
        // has changed. Each omitted cell also leaves its reason in `omissions`.
        if (!record)
            return omissions.Omitted(TOmission::NotCalculated);
        if (IsStale(value.Kind, changes))
            return omissions.Omitted(OmissionFor(value.Kind, changes));
        return Text(record->values.at(value.Index));
    };
    // Here each value is a row of its own, labelled with its full accessible name, as no heading
    // tells what it is.
    if (!FLayout.HtmlAsTable) {
        for (const TRow& row : FRows)
            for (const std::optional<TValue>& value : row.Values)
                if (value)
                    html.Row({Utf8(value->Name), cell(*value)});
        return;
    }
    // The first heading stands above the row subjects: the title, or an empty cell without one.
    std::vector<std::string> headings{FLayout.Title ? Utf8(Translated(FLayout.Title)) : ""};
    for (const QString& heading : FHeadings)
        headings.push_back(Utf8(heading));
    html.Row(headings, "th");
    for (const TRow& row : FRows) {
        std::vector<std::string> cells{Utf8(row.Subject)};
        for (const std::optional<TValue>& value : row.Values)
            if (value)
                cells.push_back(cell(*value));
        // With three value columns, a row with a method has 1 + 3 + 1 = 5 cells, as many as the
        // header row.
        if (!row.Method.isEmpty())
            cells.push_back(Utf8(row.Method));
        html.Row(cells);
    }
}
