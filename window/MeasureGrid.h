#pragma once

#include "analysis/designs/Record.h"
#include "window/StaleReason.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class THtmlTable;
class TMeasureDisplay;
class TOmissions;
class TStatusBar;

// What the values of a column are: their field, and what they depend on
// besides the counts.
enum class TGridValue {
    Estimate,     // four decimals
    Limit,        // a confidence limit, four decimals; of the level too
    Statistic,    // a test's statistic, six decimals
    Probability,  // eight decimals, or exponent form below them
    AtPrevalence, // four decimals; of the stated prevalence too
};

inline constexpr std::size_t kMostGridColumns = 5;

// The texts of a grid's tables are source texts of its translation context.
struct TGridColumn {
    const char* Heading;
    // What a value of the column is, for its accessible name after the row's
    // subject; null: the subject alone.
    const char* Role;
    TGridValue Value;
    // The method of the column's limits, where the column has one.
    const char* Method = nullptr;
};

struct TGridRow {
    // The stem of the object names of its caption and method; its fields are
    // named by the record's field names.
    const char* Name;
    // Shown in the first column; empty for a further interval of the row
    // above, which shows neither caption nor estimate again.
    const char* Caption;
    // What its values are of, for their accessible names and Copy's table.
    const char* Subject;
    // The record's field of each column; null: none.
    std::array<const char*, kMostGridColumns> Fields{};
    // The method of its limits, shown in the method column.
    const char* Method = nullptr;
};

struct TGridLayout {
    const char* Context;
    const char* Name;
    // Bold, at the head of the caption column; null: none.
    const char* Title;
    std::span<const TGridColumn> Columns;
    std::span<const TGridRow> Rows;
    // The heading of the method column; null: the grid has none.
    const char* MethodHeading = nullptr;
    // The least width of the caption column.
    int CaptionWidth = 0;
    // Copy writes the rows under their headings as in the grid; otherwise
    // one row a value, named as its field is to assistive technologies.
    bool HtmlAsTable = false;
    // A row below the headings for the field of a setting the values depend
    // on (see PlaceSetting).
    bool SettingRow = false;
};

// A grid of values of a design's record: a caption for each row, a field for
// each value, a row of column headings, each value's method. Values appear
// when a record is shown; fields are rounded to their decimals, an undefined
// value is empty with its reason, and a click on a field puts what it has to
// say into the status bar.
class TMeasureGrid : public QWidget {
    Q_OBJECT

public:
    TMeasureGrid(const TGridLayout& layout, const RecordDescription& design, TStatusBar& statusBar,
                 char decimalSeparator, QWidget* parent);

    // Why a value of that field of the record is undefined.
    using TUndefinedReason = std::function<QString(std::string_view field)>;
    void Show(const Record& record, const TUndefinedReason& undefinedReason);
    // No values, as before the first Calculate.
    void Clear();
    // Marks the values shown out of date for what has changed since they
    // were computed; no changes end the marks.
    void MarkStale(const TChanges& changes);
    // Its rows of Copy's table: the values of `record` (none: not computed),
    // except those that the changes put out of date, whose cells stay empty.
    void AddHtmlRows(THtmlTable& html, TOmissions& omissions, const Record* record,
                     const TChanges& changes) const;
    const std::vector<QWidget*>& TabOrder() const { return FTabOrder; }
    // The setting's caption, field and unit in the setting row, in the
    // columns of the captions, the values and the methods.
    void PlaceSetting(QWidget& caption, QWidget& field, QWidget& unit);

private:
    struct TValue {
        std::size_t Index; // in the record
        TGridValue Kind;
        QString Name;                     // the accessible name
        TMeasureDisplay* Field = nullptr; // none: not shown
    };
    struct TRow {
        QString Subject;
        QString Method;
        std::vector<std::optional<TValue>> Values; // a column each
    };

    void AddHeadings(const TGridLayout& layout);
    void AddRow(const TGridLayout& layout, const TGridRow& row, int gridRow);
    QString Translated(const char* text) const;
    std::string Text(const RecordValue& value) const;

    const TGridLayout& FLayout;
    const RecordDescription& FDesign;
    TStatusBar& FStatusBar;
    const char FDecimalSeparator;
    std::vector<QString> FHeadings;
    std::vector<TRow> FRows;
    std::vector<QWidget*> FTabOrder;
};
