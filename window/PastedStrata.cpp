/*
 * Turns a pasted text into strata of four counts, into the text of a single cell, or into a
 * refusal that names the line and cell. PastedBlock splits the text and reads the numbers, while
 * the code here picks the outcome and skips a header. The first refused line ends the reading, and
 * strata read before it are not returned.
 */
#include "window/PastedStrata.h"

#include "window/PastedBlock.h"

#include <algorithm>
#include <limits>

namespace PastedStrata {

namespace {

constexpr std::size_t kCountsOfStratum = 4;

bool HasNumber(const std::vector<std::string>& line) {
    return std::any_of(line.begin(), line.end(), [](const std::string& cell) {
        return PastedBlock::ReadCellNumber(cell).IsNumber;
    });
}

} // namespace

std::optional<std::int32_t> CountOfCell(std::string_view cell) {
    const PastedBlock::TCellNumber number = PastedBlock::ReadCellNumber(cell);
    // Whole can have up to 18 digits, so the range is checked before the cast: 2147483647 passes,
    // 2147483648 gives no count.
    if (!number.Whole || *number.Whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*number.Whole);
}

TPasted ParsePastedStrata(std::string_view text) {
    const std::vector<std::vector<std::string>> lines = PastedBlock::CellsOfLines(text);
    if (lines.size() == 1) {
        // "1,234" is one number, split at its comma.
        std::string joined;
        for (const std::string& cell : lines.front())
            joined.append(joined.empty() ? "" : ",").append(cell);
        if (lines.front().size() == 1 || PastedBlock::ReadCellNumber(joined).IsNumber)
            return TOneCell{joined};
    }
    std::size_t first = 0;
    // A lone line is not tried as a header, so first equals the line count only when the text has
    // no lines.
    if (lines.size() > 1 && !HasNumber(lines.front()))
        first = 1;
    if (first == lines.size())
        return TRefused{1, 0, {}};
    TStrata strata;
    for (std::size_t line = first; line < lines.size(); ++line) {
        const std::vector<std::string>& cells = lines[line];
        const int lineNumber = static_cast<int>(line + 1);
        if (cells.size() != kCountsOfStratum && cells.size() != kCountsOfStratum + 1)
            return TRefused{lineNumber, 0, {}};
        // The number of cells is checked before this, so a surplus line of another shape still
        // refuses the paste.
        if (strata.Counts.size() == MostStrata) {
            ++strata.LeftOut;
            continue;
        }
        // Either 0 or 1: in "A 1 2 x 4" the label shifts x to index 3, and it is reported as cell
        // 4.
        const std::size_t labels = cells.size() - kCountsOfStratum;
        Stratum counts{};
        for (std::size_t k = 0; k < kCountsOfStratum; ++k) {
            const std::string& cell = cells[labels + k];
            const std::optional<std::int32_t> count = CountOfCell(cell);
            if (!count)
                return TRefused{lineNumber, static_cast<int>(labels + k + 1), cell};
            counts[k] = *count;
        }
        strata.Labels.push_back(labels ? cells.front() : std::string());
        strata.Counts.push_back(counts);
    }
    return strata;
}

} // namespace PastedStrata
