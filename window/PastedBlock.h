#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a text pasted into a count field holds: a 2x2 block of counts, one
// number (the field pastes that itself), or neither. Texts are code page 932
// bytes, as the clipboard gives them to the field.
//
// A block is two lines of two counts, or one line of four, the cells
// separated by tabs, semicolons, commas or spaces; lines end in LF, CR LF or
// CR. A cell may be quoted ("40"), as some spreadsheets copy; a separator or
// line end inside the quotes belongs to the cell. A first column of labels is
// skipped, and a first row of headers, which holds no number (a first row
// with one is counts); a third row and column of totals are checked against
// the counts. Full-width digits, minus, full stop, comma and space are read
// as their ASCII forms, as the field reads them.

namespace PastedBlock {

struct TBlock {
    std::array<std::int32_t, 4> Counts; // a, b, c, d
};

struct TOneNumber {};

enum class TRefusal {
    // Neither one number nor a table of two rows and two columns.
    NotATable,
    // A cell of the table is no count: a word, empty, or a number that is
    // negative, has decimals or more digits than a count field holds.
    NotACount,
    // The totals row or column does not add up.
    TotalsDoNotMatch,
};

// Where a cell stands in the pasted text, labels and headers counted, from 1.
struct TCellPlace {
    int Row = 0;
    int Column = 0;
    std::string Text; // without its quotes, in ASCII forms
};

struct TRefused {
    TRefusal Reason;
    TCellPlace Cell = {}; // the first cell that is no count, for NotACount
};

using TPasted = std::variant<TBlock, TOneNumber, TRefused>;

TPasted ParsePastedText(std::string_view text);

// The lines of a pasted text split into their cells as a block's are (ASCII
// forms, quotes removed; blank lines and a line's empty cells at its end
// dropped), for blocks of other shapes than 2x2.
std::vector<std::vector<std::string>> CellsOfLines(std::string_view text);

// A cell read as a block's cell is: whether it is a number of any form (a
// minus, thousands groups, decimals), and its value when it is a whole
// number, not negative, of at most 18 digits.
struct TCellNumber {
    bool IsNumber = false;
    std::optional<std::int64_t> Whole;
};
TCellNumber ReadCellNumber(std::string_view cell);

} // namespace PastedBlock
