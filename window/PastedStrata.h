#pragma once

#include "analysis/stratified/StratifiedMeasures.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A text pasted into the grid of strata: lines of four counts a, b, c, d, or
// of a label and four counts (a label may be a number), cells separated and
// quoted as a 2x2 block's are (see PastedBlock.h). A first line without a
// number is a header and skipped. Counts are whole numbers from 0 to
// 2^31 - 1; lines beyond MostStrata are left out. Texts are code page 932
// bytes.

namespace PastedStrata {

struct TStrata {
    std::vector<std::string> Labels; // empty where the line has none
    std::vector<Stratum> Counts;
    // Lines of strata beyond MostStrata, left out.
    std::size_t LeftOut = 0;
};

// One cell: it goes into the cell it is pasted on.
struct TOneCell {
    std::string Text;
};

struct TRefused {
    // The line (from 1, the header counted) and the cell (from 1; 0: the
    // whole line, which has neither four nor five cells).
    int Line = 0;
    int Cell = 0;
    std::string Text; // the cell's, in ASCII forms
};

using TPasted = std::variant<TStrata, TOneCell, TRefused>;

TPasted ParsePastedStrata(std::string_view text);

// A cell's count, when it is a whole number from 0 to 2^31 - 1.
std::optional<std::int32_t> CountOfCell(std::string_view cell);

} // namespace PastedStrata
