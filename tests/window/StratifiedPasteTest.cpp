/*
 * Checks how pasted text turns into strata by calling ParsePastedStrata directly, with no window.
 * The result is a variant, and each test expects one alternative of it: strata, a refusal or a
 * single cell. The first two tests loop over tables of cases, traced by their text.
 */
#include "window/PastedStrata.h"

#include <gtest/gtest.h>

namespace {

using PastedStrata::ParsePastedStrata;

struct TStrataCase {
    const char* text;
    // One entry per stratum, in step with counts; empty where the line held four counts alone. A
    // header adds to neither.
    std::vector<std::string> labels;
    std::vector<Stratum> counts;
};

// Lines of four counts, or a label and four; a header line without a number;
// separators, quotes and full-width digits as a 2x2 block's.
TEST(StratifiedPaste, LinesOfCountsAreStrata) {
    const TStrataCase cases[] = {
        {"647\t622\t2\t27\n41\t28\t19\t32\n", {"", ""}, {{647, 622, 2, 27}, {41, 28, 19, 32}}},
        {"stratum,a,b,c,d\r\nmen,647,622,2,27\r\nwomen,41,28,19,32",
         {"men", "women"},
         {{647, 622, 2, 27}, {41, 28, 19, 32}}},
        // A label may be a number; so may a line have one and the next none.
        {"1990;1;2;3;4\n5;6;7;8\n", {"1990", ""}, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"\"a, b\" 1 2 3 4", {"a, b"}, {{1, 2, 3, 4}}},
        {"\x82\x50 2 3 2147483647", {""}, {{1, 2, 3, 2147483647}}},
    };
    for (const TStrataCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pasted = ParsePastedStrata(c.text);
        // Points into pasted, and is null if the text was refused or taken as one cell.
        const auto* strata = std::get_if<PastedStrata::TStrata>(&pasted);
        ASSERT_NE(strata, nullptr);
        EXPECT_EQ(strata->Labels, c.labels);
        EXPECT_EQ(strata->Counts, c.counts);
        EXPECT_EQ(strata->LeftOut, 0u);
    }
}

TEST(StratifiedPaste, ARefusalNamesItsLineAndCell) {
    const struct {
        const char* text;
        // Both count from 1, with header line and label included: in "s 1 2 3.5 4" the 3.5 is cell
        // 4. Cell 0, with empty text, means the line has the wrong number of cells.
        int line, cell;
        const char* cellText;
    } cases[] = {
        {"1 2 3 4\n1 2 3\n", 2, 0, ""}, {"h1 h2 h3 h4\n1 2 x 4\n", 2, 3, "x"},
        {"1 2 3 4 5 6", 1, 0, ""},      {"s 1 2 3 2147483648", 1, 5, "2147483648"},
        {"s 1 2 3.5 4", 1, 4, "3.5"},   {"s 1 -2 3 4", 1, 3, "-2"},
        {"only a header", 1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto pasted = ParsePastedStrata(c.text);
        const auto* refused = std::get_if<PastedStrata::TRefused>(&pasted);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->Line, c.line);
        EXPECT_EQ(refused->Cell, c.cell);
        EXPECT_EQ(refused->Text, c.cellText);
    }
}

TEST(StratifiedPaste, OneCellAndLinesBeyondTheMostStrata) {
    // Alone, the comma does not split the text into 1 and 234; only the blanks around it go.
    const auto one = ParsePastedStrata(" 1,234 \n");
    ASSERT_TRUE(std::holds_alternative<PastedStrata::TOneCell>(one));
    EXPECT_EQ(std::get<PastedStrata::TOneCell>(one).Text, "1,234");

    std::string text;
    for (std::size_t k = 0; k < MostStrata + 2; ++k)
        text += "1 2 3 4\n";
    const auto many = ParsePastedStrata(text);
    const auto& strata = std::get<PastedStrata::TStrata>(many);
    EXPECT_EQ(strata.Counts.size(), MostStrata);
    // The surplus is counted, not refused: MostStrata + 2 lines leave out 2.
    EXPECT_EQ(strata.LeftOut, 2u);
}

} // namespace
