/*
 * Checks where LayoutRects puts the left mark, the template, the number and the right mark of a
 * field, for horizontal alignments by a table and for vertical ones by a separate test. The
 * template sets the room between the marks, and the number is flush with its right edge. Expected
 * positions are plain pixel numbers, so a change of rounding by one pixel shows.
 */
#include "numedit/NumEditLayout.h"

#include <gtest/gtest.h>
#include <ostream>

// Lets GoogleTest print the edges of a rectangle in a failure. It is found through the namespace
// of TRect, so it cannot move into the unnamed namespace below.
void PrintTo(const TRect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

namespace {

TLayoutInput Field(TAlignment alignment, int clientWidth, int templateWidth, int numberWidth,
                   int leftMark, int rightMark) {
    TLayoutInput in;
    in.ClientWidth = clientWidth;
    // The height is exactly the text's 15 plus two margins of 2, so top, centre and bottom
    // alignment all put the line at 2, which the table test relies on.
    in.ClientHeight = 19;
    in.LeftMargin = in.RightMargin = in.TopMargin = in.BottomMargin = 2;
    in.TextHeight = 15;
    in.TemplateWidth = templateWidth;
    in.NumberWidth = numberWidth;
    in.LeftMarkWidth = leftMark;
    in.RightMarkWidth = rightMark;
    in.Alignment = alignment;
    return in;
}

struct LayoutCase {
    const char* name;
    TLayoutInput input;
    int leftMark, templateLeft, number, rightMark; // left edges
};

class LayoutRectsTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutRectsTest, PlacesMarksTemplateAndNumberAsOneGroup) {
    const LayoutCase& c = GetParam();
    const TLayout layout = LayoutRects(c.input);
    const int top = 2;
    const int bottom = top + c.input.TextHeight;
    EXPECT_EQ(layout.LeftMark,
              (TRect{c.leftMark, top, c.leftMark + c.input.LeftMarkWidth, bottom}));
    EXPECT_EQ(layout.Template,
              (TRect{c.templateLeft, top, c.templateLeft + c.input.TemplateWidth, bottom}));
    EXPECT_EQ(layout.Number, (TRect{c.number, top, c.number + c.input.NumberWidth, bottom}));
    EXPECT_EQ(layout.RightMark,
              (TRect{c.rightMark, top, c.rightMark + c.input.RightMarkWidth, bottom}));
}

// RightWithMarks: the group is 10 + 40 + 8 = 58 wide and ends at 117 - 2 - 1 = 114, so it starts
// at 56; the template spans 66 to 106 and the number starts at 106 - 25 = 81. In CenterOddGroup
// the middle is 96 / 2 + 2 = 50 and half of 59 is 29, which gives 50 - 29 = 21 and 50 + 29 - 8 =
// 71, while the template ends at 72. A group too wide for the field runs out on the left, to
// negative positions.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LayoutRectsTest,
    testing::Values(
        // The group ends one pixel short of the right margin.
        LayoutCase{"RightPlain", Field(taRightJustify, 117, 20, 20, 0, 0), 94, 94, 94, 114},
        LayoutCase{"RightWithMarks", Field(taRightJustify, 117, 40, 25, 10, 8), 56, 66, 81, 106},
        LayoutCase{"LeftWithMarks", Field(taLeftJustify, 117, 40, 25, 10, 8), 2, 12, 27, 52},
        LayoutCase{"CenterEvenGroup", Field(taCenter, 100, 40, 25, 10, 8), 21, 31, 46, 71},
        // An odd group width puts the right mark one pixel into the template.
        LayoutCase{"CenterOddGroup", Field(taCenter, 100, 41, 25, 10, 8), 21, 31, 47, 71},
        // (3 - 2 - 2) div 2 is 0, not -1: division toward zero.
        LayoutCase{"CenterTooNarrow", Field(taCenter, 3, 0, 0, 0, 0), 2, 2, 2, 2},
        LayoutCase{"RightTooNarrow", Field(taRightJustify, 10, 20, 20, 0, 0), -13, -13, -13, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutRectsTest, VerticalAlignmentPlacesTheLine) {
    TLayoutInput in = Field(taRightJustify, 117, 20, 20, 0, 0);
    in.ClientHeight = 30;
    in.TopMargin = 3;
    in.BottomMargin = 4;
    in.VertAlignment = taTopJustify;
    EXPECT_EQ(LayoutRects(in).Number.Top, 3);
    in.VertAlignment = taBottomJustify;
    EXPECT_EQ(LayoutRects(in).Number.Top, 30 - 15 - 4);
    in.VertAlignment = taVCenter;
    EXPECT_EQ(LayoutRects(in).Number.Top, (30 - 15 - 3 - 4) / 2 + 3);
    EXPECT_EQ(LayoutRects(in).Number.Bottom, LayoutRects(in).Number.Top + 15);
    in.ClientHeight = 11; // (11 - 15 - 7) div 2 is -5 toward zero, then + 3
    EXPECT_EQ(LayoutRects(in).Number.Top, -2);
}

} // namespace
