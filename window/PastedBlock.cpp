#include "window/PastedBlock.h"

#include "numedit/NumEditText.h"
#include "platform/Cp932.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PastedBlock {

namespace {

// The most a count field holds: nine digits.
constexpr std::int64_t kLargestCount = 999'999'999;

constexpr unsigned kFullWidthSpace = 0x8140;
constexpr unsigned kFullWidthComma = 0x8143;

// Text is whatever ReadNumber rejects, the empty cell included. OtherNumber is kept apart because
// it leads to NotACount, while Text left in the table leads to NotATable.
enum class TCellKind { Text, Count, OtherNumber };

struct TCell {
    TCellKind Kind = TCellKind::Text;
    std::int64_t Count = 0;
    TCellPlace Place;
};

using TRow = std::vector<TCell>;

// Compares the range directly because a byte of a two-byte character may be a negative char, which
// std::isdigit does not accept.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || IsLineEnd(c);
}

// Full-width digits, minus, full stop, comma and space become ASCII; every
// other character stays as it is.
std::string AsciiForms(std::string_view text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A lead byte that ends the text has no second byte to join, so it is copied alone.
        if (!IsCp932LeadByte(lead) || i + 1 == text.size()) {
            converted += text[i];
            continue;
        }
        const unsigned code = lead * 256u + static_cast<unsigned char>(text[i + 1]);
        if (const char ascii = NumEditText::AsciiOfFullWidth(code))
            converted += ascii;
        else if (code == kFullWidthComma)
            converted += ',';
        else if (code == kFullWidthSpace)
            converted += ' ';
        else
            converted.append(text.substr(i, 2));
        // Skips the second byte, which would otherwise be read again as a character of its own.
        ++i;
    }
    return converted;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Digits, or thousands groups: 1 to 3 digits, then groups of ",ddd".
bool IsIntegerPart(std::string_view s) {
    const std::size_t firstComma = s.find(',');
    if (firstComma == std::string_view::npos)
        return std::all_of(s.begin(), s.end(), IsDigit);
    // In "1,234" the comma is at 1 and 4 characters remain from there, a whole group; "1,2" leaves
    // 2 and fails.
    if (firstComma == 0 || firstComma > 3 || (s.size() - firstComma) % 4 != 0)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool commaPlace = i >= firstComma && (i - firstComma) % 4 == 0;
        if (commaPlace ? s[i] != ',' : !IsDigit(s[i]))
            return false;
    }
    return true;
}

// The other members are filled in even for text that is no number, so Valid must be tested first.
struct TNumber {
    bool Valid = false;
    bool Negative = false;
    bool Point = false;
    std::string IntegerDigits; // without the thousands separators
};

// A minus, an integer part (thousands grouped or not), a point and decimals,
// with at least one digit.
TNumber ReadNumber(std::string_view s) {
    TNumber number;
    number.Negative = !s.empty() && s.front() == '-';
    if (number.Negative)
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view integerPart = s.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    number.Point = point != std::string_view::npos;
    std::copy_if(integerPart.begin(), integerPart.end(), std::back_inserter(number.IntegerDigits),
                 IsDigit);
    // Either part may be empty, so ".5" and "5." are numbers, but "-" and "." have no digit and
    // are not.
    number.Valid = IsIntegerPart(integerPart) &&
                   std::all_of(decimals.begin(), decimals.end(), IsDigit) &&
                   !(number.IntegerDigits.empty() && decimals.empty());
    return number;
}

TCell ReadCell(TCellPlace place) {
    const TNumber number = ReadNumber(place.Text);
    if (!number.Valid)
        return {TCellKind::Text, 0, std::move(place)};
    std::string digits = number.IntegerDigits;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (number.Negative || number.Point || digits.empty() || digits.size() > 9)
        return {TCellKind::OtherNumber, 0, std::move(place)};
    const std::int64_t count = std::stoll(digits);
    return {count <= kLargestCount ? TCellKind::Count : TCellKind::OtherNumber, count,
            std::move(place)};
}

// The separator of the cells: the first of tab, semicolon and comma found
// outside quotes, else blanks. A lone "1,234" has been taken as one number
// before the text gets here.
char SeparatorOf(std::string_view text) {
    std::string outsideQuotes;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted)
            outsideQuotes += c;
    }
    for (const char separator : {'\t', ';', ','})
        if (outsideQuotes.find(separator) != std::string::npos)
            return separator;
    return ' ';
}

struct TLine {
    std::string_view Text;
    std::vector<std::string> Cells; // trimmed, without their quotes
};

// Splits at line ends and at the separator outside quotes; with ' ' at every
// run of blanks. A cell that opens with a quote runs to the closing one, a
// doubled quote standing for one. Blank lines are dropped, and empty cells at
// the end of a line (a spreadsheet's trailing tab).
std::vector<TLine> SplitLines(std::string_view text, char separator) {
    std::vector<TLine> lines;
    TLine line;
    std::string cell;
    bool wasQuoted = false;
    bool quoted = false;
    std::size_t lineStart = 0;
    const auto endCell = [&] {
        line.Cells.emplace_back(Trimmed(cell));
        cell.clear();
        wasQuoted = false;
    };
    const auto endLine = [&](std::size_t end) {
        endCell();
        while (!line.Cells.empty() && line.Cells.back().empty())
            line.Cells.pop_back();
        line.Text = text.substr(lineStart, end - lineStart);
        if (!line.Cells.empty())
            lines.push_back(std::move(line));
        line = {};
        lineStart = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                cell += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else
                quoted = false;
        } else if (c == '"' && Trimmed(cell).empty()) {
            cell.clear();
            quoted = wasQuoted = true;
        } else if (IsLineEnd(c)) {
            endLine(i);
        } else if (separator == ' ' && IsBlank(c)) {
            if (!Trimmed(cell).empty() || wasQuoted)
                endCell();
        } else if (c == separator) {
            endCell();
        } else {
            cell += c;
        }
    }
    endLine(text.size());
    return lines;
}

bool HasNumber(const TRow& row) {
    return std::any_of(row.begin(), row.end(),
                       [](const TCell& cell) { return cell.Kind != TCellKind::Text; });
}

std::vector<TRow> ReadRows(const std::vector<TLine>& lines) {
    std::vector<TRow> rows;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        TRow row;
        for (std::size_t column = 0; column < lines[line].Cells.size(); ++column)
            row.push_back(ReadCell({static_cast<int>(line + 1), static_cast<int>(column + 1),
                                    lines[line].Cells[column]}));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of counts: a column of labels skipped (its first cell may be the
// corner of a header row), then a header row. A first row with a number in
// it is no header: "40<TAB>l5" is a row of counts with a typing error, which
// is refused, not skipped.
std::vector<TRow> CountRows(std::vector<TRow> rows) {
    const bool labelled = std::all_of(rows.begin(), rows.end(), [](const TRow& row) {
        return !row.empty() && row.front().Kind == TCellKind::Text;
    });
    if (labelled)
        for (TRow& row : rows)
            row.erase(row.begin());
    if (rows.size() > 1 && !HasNumber(rows.front()))
        rows.erase(rows.begin());
    return rows;
}

TPasted Counts(const std::vector<TRow>& rows, bool totalsRow, bool totalsColumn) {
    // Words in the shape of a table are still no table of counts.
    if (std::none_of(rows.begin(), rows.end(), HasNumber))
        return TRefused{TRefusal::NotATable};
    for (const TRow& row : rows)
        for (const TCell& cell : row)
            if (cell.Kind != TCellKind::Count)
                return TRefused{TRefusal::NotACount, cell.Place};
    const auto at = [&](std::size_t row, std::size_t column) { return rows[row][column].Count; };
    if (totalsColumn)
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (at(row, 0) + at(row, 1) != at(row, 2))
                return TRefused{TRefusal::TotalsDoNotMatch};
    if (totalsRow)
        for (std::size_t column = 0; column < rows[0].size(); ++column)
            if (at(0, column) + at(1, column) != at(2, column))
                return TRefused{TRefusal::TotalsDoNotMatch};
    return TBlock{{static_cast<std::int32_t>(at(0, 0)), static_cast<std::int32_t>(at(0, 1)),
                   static_cast<std::int32_t>(at(1, 0)), static_cast<std::int32_t>(at(1, 1))}};
}

} // namespace

TPasted ParsePastedText(std::string_view pasted) {
    const std::string text = AsciiForms(pasted);
    // "1,234" is one number, which the field pastes itself; "1,2" is none.
    if (ReadNumber(Trimmed(text)).Valid)
        return TOneNumber{};
    const char separator = SeparatorOf(text);
    const std::vector<TLine> lines = SplitLines(text, separator);
    // Lines that are each one thousands-grouped number ("1,234" over
    // "5,678") are a column of numbers, not a table split at its commas.
    if (separator == ',' && std::all_of(lines.begin(), lines.end(), [](const TLine& line) {
            return ReadNumber(Trimmed(line.Text)).Valid;
        }))
        return TRefused{TRefusal::NotATable};

    const std::vector<TRow> rows = CountRows(ReadRows(lines));
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    const bool rectangular = std::all_of(rows.begin(), rows.end(),
                                         [&](const TRow& row) { return row.size() == columns; });
    if (!rectangular)
        return TRefused{TRefusal::NotATable};
    if (rows.size() == 1 && columns == 4)
        return Counts({TRow{rows[0][0], rows[0][1]}, TRow{rows[0][2], rows[0][3]}}, false, false);
    const bool twoOrThreeRows = rows.size() == 2 || rows.size() == 3;
    const bool twoOrThreeColumns = columns == 2 || columns == 3;
    if (!twoOrThreeRows || !twoOrThreeColumns)
        return TRefused{TRefusal::NotATable};
    return Counts(rows, rows.size() == 3, columns == 3);
}

std::vector<std::vector<std::string>> CellsOfLines(std::string_view pasted) {
    const std::string text = AsciiForms(pasted);
    std::vector<std::vector<std::string>> cells;
    for (TLine& line : SplitLines(text, SeparatorOf(text)))
        cells.push_back(std::move(line.Cells));
    return cells;
}

TCellNumber ReadCellNumber(std::string_view cell) {
    const TNumber number = ReadNumber(cell);
    if (!number.Valid)
        return {};
    std::string digits = number.IntegerDigits;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (number.Negative || number.Point || digits.empty() || digits.size() > 18)
        return {true, std::nullopt};
    return {true, std::stoll(digits)};
}

} // namespace PastedBlock
