/*
 * Checks how ParsePastedText sorts pasted text into one of three results: a TBlock with the four
 * counts of a 2x2 table, a TOneNumber, or a TRefused with its reason. The first table holds texts
 * that must give a block in spite of their separators, quotes, headers, labels or totals; the
 * second holds single numbers and texts that must be refused. Texts that differ by a character or
 * two can fall on different sides, so a change to the splitting rules has to satisfy both tables.
 */
#include "window/PastedBlock.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace PastedBlock;

struct TBlockCase {
    const char* name;
    // Bytes in code page 932, not UTF-8. A literal is split where a digit follows a hex escape, as
    // between "\x97\xF1" and "1", since the escape would otherwise take in the digit.
    const char* text;
    // Row by row, left to right. The largest count in the table, 999,999,999, has nine digits and
    // fits an int32_t.
    std::array<std::int32_t, 4> counts;
};

class PastedBlockTest : public testing::TestWithParam<TBlockCase> {};

// Headers, labels and totals must not reach the counts: of the rows 40, 15, 55 and 15, 3, 18 and
// 55, 18, 73 only 40, 15, 15, 3 remain, the rest being sums such as 40 + 15 = 55 and 55 + 18 = 73.
// Totals of the rows alone or of the columns alone are dropped in the same way.
TEST_P(PastedBlockTest, ReadsTheFourCounts) {
    const TPasted pasted = ParsePastedText(GetParam().text);
    const auto* block = std::get_if<TBlock>(&pasted);
    // Ends the test when the result is another alternative, since the next check reads through the
    // pointer.
    ASSERT_NE(block, nullptr) << GetParam().text;
    EXPECT_EQ(block->Counts, GetParam().counts);
}

// Full-width digits in code page 932: "１" is 82 50, "０" 82 4F; the
// full-width space 81 40, the full-width comma 81 43.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PastedBlockTest,
    testing::Values(
        TBlockCase{"TabsLf", "40\t15\n15\t3", {40, 15, 15, 3}},
        TBlockCase{"TabsCrLfTrailingNewline", "40\t15\r\n15\t3\r\n", {40, 15, 15, 3}},
        TBlockCase{"Commas", "40,15\n15,3\n", {40, 15, 15, 3}},
        TBlockCase{"CommasWithSpaces", "40, 15\r\n15, 3", {40, 15, 15, 3}},
        TBlockCase{"Semicolons", "40;15\n15;3", {40, 15, 15, 3}},
        TBlockCase{"Spaces", "  40   15\n 15 3  \n\n", {40, 15, 15, 3}},
        TBlockCase{"OneLineTabs", "40\t15\t15\t3", {40, 15, 15, 3}},
        TBlockCase{"OneLineSpaces", "40 15 15 3\n", {40, 15, 15, 3}},
        TBlockCase{"OneLineSemicolons", "40;15;15;3", {40, 15, 15, 3}},
        // Not one number: its commas group no thousands.
        TBlockCase{"OneLineCommas", "40,15,15,3", {40, 15, 15, 3}},
        TBlockCase{"OneLineCommasWithSpaces", "40, 15, 15, 3\r\n", {40, 15, 15, 3}},
        TBlockCase{"CrOnly", "40\t15\r15\t3\r", {40, 15, 15, 3}},
        TBlockCase{"CrOnlyTotals", "40 15 55\r15 3 18\r55 18 73", {40, 15, 15, 3}},
        TBlockCase{"QuotedCells", "\"40\"\t\"15\"\r\n\"15\"\t\"3\"\r\n", {40, 15, 15, 3}},
        TBlockCase{"QuotedOneLine", "\"40\" \"15\" \"15\" \"3\"", {40, 15, 15, 3}},
        // The comma inside the quotes groups thousands, outside them it
        // separates the cells.
        TBlockCase{"QuotedThousandsAmongCommas", "\"1,234\",15\n15,\"3\"", {1234, 15, 15, 3}},
        // A line break inside quotes ends no line.
        TBlockCase{"QuotedLineBreakInHeader",
                   "\t\"treated\nyes\"\t\"treated\nno\"\nA\t40\t15\nB\t15\t3",
                   {40, 15, 15, 3}},
        // A spreadsheet's formatted numbers: the comma groups thousands
        // when the cells are split at tabs.
        TBlockCase{"ThousandsInTabbedCells", "1,234\t15\n15\t3", {1234, 15, 15, 3}},
        TBlockCase{"TrailingTabs", "40\t15\t\n15\t3\t\n", {40, 15, 15, 3}},
        // Digits inside words make no number of a header.
        TBlockCase{"HeaderRow", "group 1\tgroup 2\n40\t15\n15\t3", {40, 15, 15, 3}},
        TBlockCase{"HeaderAndLabels",
                   "\t\x97\xF1"
                   "1\t\x97\xF1"
                   "2\n\x8D\x73"
                   "1\t40\t15\n\x8D\x73"
                   "2\t15\t3\n",
                   {40, 15, 15, 3}}, // 列1 列2 / 行1 / 行2 in code page 932
        TBlockCase{"LabelColumn", "exposed\t40\t15\nunexposed\t15\t3", {40, 15, 15, 3}},
        TBlockCase{"HeaderOverOneLine", "a b c d\n40 15 15 3", {40, 15, 15, 3}},
        TBlockCase{"Totals", "40\t15\t55\n15\t3\t18\n55\t18\t73\n", {40, 15, 15, 3}},
        TBlockCase{"TotalsWithHeaderAndLabels",
                   ",yes,no,total\nA,40,15,55\nB,15,3,18\ntotal,55,18,73",
                   {40, 15, 15, 3}},
        TBlockCase{"RowTotalsOnly", "40\t15\t55\n15\t3\t18", {40, 15, 15, 3}},
        TBlockCase{"ColumnTotalsOnly", "40\t15\n15\t3\n55\t18", {40, 15, 15, 3}},
        TBlockCase{"FullWidthDigits",
                   "\x82\x53\x82\x4F\t\x82\x50\x82\x54\n\x82\x50\x82\x54\t\x82\x52",
                   {40, 15, 15, 3}},
        TBlockCase{"FullWidthSpaces",
                   "\x82\x53\x82\x4F\x81\x40\x82\x50\x82\x54\n15\x81\x40"
                   "3",
                   {40, 15, 15, 3}},
        TBlockCase{"ZerosAndNineDigits", "0\t999,999,999\n007\t0", {0, 999999999, 7, 0}}),
    [](const auto& info) { return info.param.name; });

struct TOtherCase {
    const char* name;
    const char* text;
    // When true, the row's reason is a mere filler, which the test returns without reading.
    bool oneNumber;
    TRefusal reason;
    // Row and Column start at 1 and the place is that in the pasted text, not in the 2x2 table:
    // "1S" stands in the first column of counts, but below a header and beside the label "B", so
    // it is row 3, column 2.
    TCellPlace cell = {}; // for kNotACount: the cell named
};

class PastedTextTest : public testing::TestWithParam<TOtherCase> {};

TEST_P(PastedTextTest, TellsOneNumberFromWhatItRefuses) {
    const TPasted pasted = ParsePastedText(GetParam().text);
    if (GetParam().oneNumber) {
        // Only the kind of result is checked, not which number was read.
        EXPECT_TRUE(std::holds_alternative<TOneNumber>(pasted)) << GetParam().text;
        return;
    }
    const auto* refused = std::get_if<TRefused>(&pasted);
    ASSERT_NE(refused, nullptr) << GetParam().text;
    EXPECT_EQ(refused->Reason, GetParam().reason);
    // Rows with another reason leave the cell at its default, so there is nothing to compare for
    // them.
    if (GetParam().reason == TRefusal::NotACount) {
        EXPECT_EQ(refused->Cell.Row, GetParam().cell.Row);
        EXPECT_EQ(refused->Cell.Column, GetParam().cell.Column);
        // The text is the cell's content without its enclosing quotes. For an empty cell it is
        // empty, and only the place tells which cell was meant.
        EXPECT_EQ(refused->Cell.Text, GetParam().cell.Text);
    }
}

// The cells form no 2x2 table, with or without headers and totals: too few of them, five in one
// line, rows of unequal length, or words alone.
constexpr auto kNotATable = TRefusal::NotATable;
// The shape fits, but one of the four cells is not a whole number of one to nine digits: an empty
// cell, "-1", "1.5", "l5" and "1000000000" are all refused. The limit on digits is for the cells
// of a table; alone, "1,234,567,890" still passes as one number.
constexpr auto kNotACount = TRefusal::NotACount;
// Totals were found but do not add up. In the row 40, 15, 56 the sum is 55, and the text is
// refused even though its grand total 74 agrees with 56 + 18. A column total of 19 for 15 + 3 and
// a grand total of 72 for 55 + 18 are refused as well.
constexpr auto kTotals = TRefusal::TotalsDoNotMatch;

// The comma is the delicate case. "1,234" is one number, since three digits follow the comma,
// whereas "1,2" is neither a number nor a table. "1,234" above "5,678" is a single column of two
// numbers and is refused, not read as four cells.
INSTANTIATE_TEST_SUITE_P(
    Texts, PastedTextTest,
    testing::Values(
        TOtherCase{"Number", "1234", true, {}},
        // Not two cells split at a comma: one number, as the field reads it.
        TOtherCase{"NumberWithThousands", "1,234", true, {}},
        TOtherCase{"NumberWithTrailingNewline", "1234\r\n", true, {}},
        TOtherCase{"NegativeDecimal", "-2.5", true, {}}, TOtherCase{"LeadingPoint", ".5", true, {}},
        TOtherCase{"FullWidthNumber", "\x82\x50\x81\x43\x82\x51\x82\x52\x82\x53", true, {}},
        TOtherCase{"LongNumber", "1,234,567,890", true, {}},
        TOtherCase{"Empty", "", false, kNotATable}, TOtherCase{"Blank", " \r\n", false, kNotATable},
        TOtherCase{"Word", "abc", false, kNotATable},
        TOtherCase{"Exponent", "1.5E3", false, kNotATable},
        TOtherCase{"TwoNumbers", "40\t15", false, kNotATable},
        TOtherCase{"ThreeNumbers", "40 15 15", false, kNotATable},
        TOtherCase{"OneLineOfFiveCommas", "40,15,15,3,2", false, kNotATable},
        TOtherCase{"CommaInsideDigits", "1,2", false, kNotATable},
        TOtherCase{"LoneMinus", "-", false, kNotATable},
        TOtherCase{"ColumnOfThousands", "1,234\n5,678", false, kNotATable},
        TOtherCase{"ThreeRowsOfTwo", "1\t2\n3\t4\n5\t6\n7\t8", false, kNotATable},
        TOtherCase{"RaggedRows", "1\t2\n3", false, kNotATable},
        TOtherCase{"WordsInRowsAndColumns", "a b c\nd e f\ng h i", false, kNotATable},
        // An unclosed quote runs to the end: one cell.
        TOtherCase{"UnclosedQuote", "\"40\t15\n15\t3", false, kNotATable},
        // A first row with a number in it is counts, not a header: a typing
        // error there is refused, not skipped with the row.
        TOtherCase{"TypoInFirstRow", "40\tl5\n15\t3\n7\t8", false, kNotACount, {1, 2, "l5"}},
        TOtherCase{"TypoInFirstOfTwoRows", "40\tl5\n15\t3", false, kNotACount, {1, 2, "l5"}},
        TOtherCase{"TypoInOneLine", "40 15 l5 3", false, kNotACount, {1, 3, "l5"}},
        // Places count the labels and the header as pasted.
        TOtherCase{"TypoBelowHeaderAndLabels",
                   "\tyes\tno\nA\t40\t15\nB\t1S\t3",
                   false,
                   kNotACount,
                   {3, 2, "1S"}},
        TOtherCase{"TypoInLabelledFirstRowWithTotals",
                   "A,40,l5,55\nB,15,3,18\ntotal,55,18,73",
                   false,
                   kNotACount,
                   {1, 3, "l5"}},
        TOtherCase{"TextInside", "1\tx\n3\t4", false, kNotACount, {1, 2, "x"}},
        // A doubled quote inside quotes is one quote of the cell's text.
        TOtherCase{"DoubledQuote", "\"4\"\"0\"\t15\n15\t3", false, kNotACount, {1, 1, "4\"0"}},
        TOtherCase{"EmptyCell", "40\t\t55\n15\t3\t18", false, kNotACount, {1, 2, ""}},
        TOtherCase{"Negative", "\"-1\"\t2\n3\t4", false, kNotACount, {1, 1, "-1"}},
        TOtherCase{"Decimal", "1\t2\n3\t1.5", false, kNotACount, {2, 2, "1.5"}},
        TOtherCase{"TenDigits", "1\t2\n1000000000\t4", false, kNotACount, {2, 1, "1000000000"}},
        TOtherCase{"RowTotalWrong", "40\t15\t56\n15\t3\t18\n55\t18\t74", false, kTotals},
        TOtherCase{"GrandTotalWrong", "40\t15\t55\n15\t3\t18\n55\t18\t72", false, kTotals},
        TOtherCase{"ColumnTotalWrong", "40\t15\n15\t3\n55\t19", false, kTotals}),
    [](const auto& info) { return info.param.name; });

} // namespace
