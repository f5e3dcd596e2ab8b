#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

// What a text pasted into a count field holds: a 2x2 block of counts, one
// number (the field pastes that itself), or neither. Texts are code page 932
// bytes, as the clipboard gives them to the field.
//
// A block is two lines of two counts, or one line of four, the cells
// separated by tabs, semicolons, commas (only between lines of more than one
// cell) or spaces; lines end in LF or CR LF. A first row of headers and a
// first column of labels are skipped; a third row and column of totals are
// checked against the counts. Full-width digits, minus, full stop, comma and
// space are read as their ASCII forms, as the field reads them.

namespace PastedBlock {

struct TBlock {
    std::array<std::int32_t, 4> Counts; // a, b, c, d
};

struct TOneNumber {};

enum class TRefusal {
    // Neither one number nor a table of two rows and two columns.
    NotATable,
    // A cell of the table is a number but no count: negative, with decimals,
    // or with more digits than a count field holds.
    NotACount,
    // The totals row or column does not add up.
    TotalsDoNotMatch,
};

struct TRefused {
    TRefusal Reason;
};

using TPasted = std::variant<TBlock, TOneNumber, TRefused>;

TPasted ParsePastedText(std::string_view text);

} // namespace PastedBlock
