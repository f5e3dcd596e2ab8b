#pragma once

#include <QString>
#include <array>
#include <vector>

class QLabel;
class QWidget;

// What the rows and the columns of a design's table are.
struct THeadingTexts {
    std::array<QString, 2> Rows;
    std::array<QString, 2> Columns;
};

// The row and column headings of the window's table, under the designs whose
// cells say what they are. With headings the nine count and total fields
// move right and down to make room for them, and their accessible names and
// their labels in Copy's table follow the headings; without, the table is
// as first designed, its fields with their own names.
class TTableHeadings {
public:
    // The fields of a, b, c, d, n1_, n2_, n_1, n_2 and n, in this order, at
    // their places without headings.
    static constexpr std::size_t kFields = 9;
    TTableHeadings(QWidget& content, const std::array<QWidget*, kFields>& fields);

    // Shows those headings, or (null) none.
    void Show(const THeadingTexts* texts);
    // The bottom edge of the table with headings.
    int Bottom() const;

    // The name of each field under the headings, in the fields' order.
    static std::array<QString, kFields> FieldNames(const THeadingTexts& texts);

private:
    std::array<QWidget*, kFields> FFields;
    std::array<QString, kFields> FOwnNames;
    std::array<QLabel*, 3> FRowHeadings;
    std::array<QLabel*, 3> FColumnHeadings;
};
