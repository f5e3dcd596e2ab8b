/*
 * Checks where a numeric edit control places its number, marks and caret and what it draws there,
 * by comparing the rectangles it reports with pixels grabbed from it. Reported rectangles and
 * points are in client coordinates while a grabbed image includes the border, so pixel checks add
 * two pixels for the default sunken edge. Widths are compared with the control's own MeasureText
 * and heights with font metrics, so the expectations do not depend on one font. The form, the
 * field and a second widget to take the focus come from the FieldTest fixture.
 */
#include "tests/numedit/NumEditTestSupport.h"

#include <QFontMetrics>
#include <QImage>

namespace {

// Paint, layout and caret, read from the control and from what it draws.
class PaintTest : public FieldTest {
protected:
    int TextHeight() const { return QFontMetrics(edit->font()).height(); }

    // The control as drawn, with the keyboard focus elsewhere (no caret).
    QImage Unfocused() {
        after->setFocus();
        return edit->grab().toImage();
    }

    // The Active group is read even for an unfocused or disabled field, so one colour serves as
    // the reference throughout.
    QColor Background() const { return edit->palette().color(QPalette::Active, QPalette::Base); }

    // Columns of the client area where something other than the background
    // is drawn within the text line.
    std::pair<int, int> InkColumns(const QImage& image) const {
        // The sunken edge is two pixels wide, so client column 0 is image column 2; the results
        // are converted back to client columns.
        const int border = 2;
        // Only the top and bottom of the number's rectangle are used. The scan covers the whole
        // client width, so marks or a caret would count as ink too.
        const TRect line = edit->NumberRect();
        // Both stay -1 when nothing is drawn, which a caller can test for.
        int first = -1;
        int last = -1;
        for (int x = border; x < image.width() - border; ++x)
            for (int y = line.Top + border; y < line.Bottom + border; ++y)
                if (image.pixelColor(x, y) != Background()) {
                    first = first < 0 ? x - border : first;
                    last = x - border;
                }
        return {first, last};
    }
};

// The width of 121 less two edges of 2 gives 117 client columns. The number's rectangle then ends
// at 114, the caret stands at 113, and the last ink must fall in columns 110 to 112.
TEST_F(PaintTest, DefaultNumberEndsOnePixelShortOfTheMarginWithTheCaretAfterIt) {
    Start("123");
    const int cw = edit->ClientWidth();
    EXPECT_EQ(cw, 121 - 4);
    EXPECT_EQ(edit->NumberRect().Right, cw - 3);
    EXPECT_EQ(edit->NumberRect().Right - edit->NumberRect().Left, edit->MeasureText("123"));
    EXPECT_EQ(edit->CaretPoint(), (TPoint{cw - 4, edit->NumberRect().Top}));
    const auto [first, last] = InkColumns(Unfocused());
    EXPECT_GE(first, edit->NumberRect().Left);
    EXPECT_LE(last, cw - 5) << "the digits end before the caret's column";
    EXPECT_GE(last, cw - 7);
}

TEST_F(PaintTest, AutoSizeHeightIsTheTextHeightPlusTheMargins) {
    ProbeEdit fresh(&form);
    EXPECT_EQ(fresh.ClientHeight(), TextHeight() + 4);
    EXPECT_EQ(fresh.height(), TextHeight() + 4 + 4) << "the sunken edge comes on top";
    // The default margins add 4 to the text height. Raising the top one to 5 makes that 7, so 2
    // remain below the text.
    edit->SetTopMargin(5);
    EXPECT_EQ(edit->ClientHeight(), TextHeight() + 7);
    // A negative margin is refused and the earlier 5 stays.
    edit->SetTopMargin(-1);
    EXPECT_EQ(edit->TopMargin(), 5);
    // With auto size off a new margin no longer changes the height.
    edit->SetAutoSize(false);
    edit->SetBottomMargin(6);
    EXPECT_EQ(edit->ClientHeight(), TextHeight() + 7);
}

TEST_F(PaintTest, EmptyFieldWithAMarkDrawsOnlyTheBackground) {
    edit->SetLeftMark("$");
    EXPECT_EQ(edit->CaretPoint().X, edit->TemplateRect().Left - 1);
    EXPECT_EQ(InkColumns(Unfocused()).first, -1);
}

// The reserved width is that of nine digits with their commas and a minus sign, although only a 5
// is shown.
TEST_F(PaintTest, IntegerFixedReservesTheWholeIntegerPart) {
    edit->SetIntegerFixed(true);
    edit->SetLeftMark("$");
    Start("5");
    const TRect area = edit->TemplateRect();
    EXPECT_EQ(area.Right - area.Left, edit->MeasureText("-000,000,000"));
    EXPECT_EQ(edit->NumberRect().Right, area.Right) << "the number stands at the area's right";
    EXPECT_EQ(edit->LeftMarkRect().Right, area.Left) << "the mark stays at the area's left";
}

TEST_F(PaintTest, DecimalFixedCaretStandsBeforeTheAppendedZeros) {
    edit->SetDecimalFixed(true);
    Type("12.5");
    EXPECT_EQ(edit->DisplayText(), "12.500");
    EXPECT_EQ(edit->CaretPoint().X, edit->NumberRect().Left + edit->MeasureText("12.5") - 1);
}

// The group is left mark, template and right mark. If its width is odd, say 31, the right mark
// starts one pixel inside the template; if it is even, exactly at the template's right edge.
TEST_F(PaintTest, CenteredGroupPutsTheRightMarkIntoAnOddTemplate) {
    edit->SetAlignment(taCenter);
    edit->SetLeftMark("<");
    edit->SetRightMark(">");
    for (const char* number : {"1", "12", "123", "1234"}) {
        SCOPED_TRACE(number);
        Start(number);
        const TRect area = edit->TemplateRect();
        const int group =
            edit->MeasureText("<") + (area.Right - area.Left) + edit->MeasureText(">");
        EXPECT_EQ(edit->RightMarkRect().Left, edit->TemplateRect().Right - group % 2);
    }
}

TEST_F(PaintTest, SelectionHighlightsMarksAndNumberOnly) {
    edit->SetLeftMark("$");
    // Unfocused() moves the focus away, so the selection has to stay visible without it.
    edit->SetHideSelection(false);
    Start("12");
    edit->SelectAll();
    const QImage selected = Unfocused();
    const QColor highlight = edit->palette().color(QPalette::Active, QPalette::Highlight);
    const TRect mark = edit->LeftMarkRect();
    const TRect number = edit->NumberRect();
    const int border = 2;
    EXPECT_EQ(selected.pixelColor(mark.Left + border, number.Top + border), highlight);
    // Right is exclusive: the number's last highlighted column is Right - 1, and column Right is
    // background again.
    EXPECT_EQ(selected.pixelColor(number.Right - 1 + border, number.Top + border), highlight);
    EXPECT_EQ(selected.pixelColor(mark.Left - 1 + border, number.Top + border), Background());
    EXPECT_EQ(selected.pixelColor(number.Right + border, number.Top + border), Background());
    EXPECT_EQ(selected.pixelColor(number.Right - 1 + border, number.Top - 1 + border),
              Background());
}

TEST_F(PaintTest, DisabledFieldShowsNoHighlightAndGreyText) {
    Start("888");
    edit->SelectAll();
    edit->SetEnabled(false);
    const QImage image = edit->grab().toImage();
    const QColor highlight = edit->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor grey = clGrayText.Resolve(edit->palette());
    int ink = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 2; y < image.height() - 2; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            EXPECT_NE(pixel, highlight);
            // The left and right border columns are tested for the highlight but not counted as
            // ink.
            if (x >= 2 && x < image.width() - 2 && pixel != Background()) {
                ++ink;
                // Smoothed glyph edges blend towards the lighter background, so only a lower limit
                // on lightness is tested, with a tolerance of 8.
                EXPECT_GE(pixel.lightness(), grey.lightness() - 8) << "darker than the grey text";
            }
        }
    // Without this the test would also pass if no text were drawn at all.
    EXPECT_GT(ink, 0);
}

TEST_F(PaintTest, BackgroundFollowsColorAndResetsWhenPutIntoAParent) {
    edit->SetColor(clBtnFace);
    const QColor face = edit->palette().color(QPalette::Active, QPalette::Window);
    EXPECT_EQ(Unfocused().pixelColor(5, 5), face);
    QWidget other;
    edit->setParent(&other);
    // Joining a new parent drops the chosen colour.
    EXPECT_EQ(edit->Color(), clWindow);
    // The field goes back to the form because a QWidget deletes its children, and the local parent
    // is destroyed when the test ends.
    edit->setParent(&form);
}

TEST_F(PaintTest, BorderStylesGiveSunkenEdgeLineOrNothing) {
    const QImage sunken = Unfocused();
    EXPECT_EQ(edit->ClientWidth(), edit->width() - 4);
    EXPECT_NE(sunken.pixelColor(0, 0), Background());
    // Opposite corners of the sunken edge differ in shade, while the flat line further down has
    // one colour all round.
    EXPECT_NE(sunken.pixelColor(0, 0), sunken.pixelColor(edit->width() - 1, edit->height() - 1));

    edit->SetCtl3D(false);
    const QImage line = edit->grab().toImage();
    EXPECT_EQ(edit->ClientWidth(), edit->width() - 2);
    EXPECT_NE(line.pixelColor(0, 0), Background());
    EXPECT_EQ(line.pixelColor(0, 0), line.pixelColor(edit->width() - 1, edit->height() - 1));
    EXPECT_EQ(line.pixelColor(1, 1), Background());

    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(edit->ClientWidth(), edit->width());
    EXPECT_EQ(edit->grab().toImage().pixelColor(0, 0), Background());
    // Auto size keeps the client height, so removing the border makes only the outer height
    // smaller.
    EXPECT_EQ(edit->ClientHeight(), TextHeight() + 4);
}

TEST_F(PaintTest, CaretIsDrawnOnlyWithTheFocusAndWiderForABoldFont) {
    Start("1");
    const TPoint caret = edit->CaretPoint();
    // This is a point in the caret's column halfway down the text line, moved by 2 from client to
    // image coordinates.
    const QPoint at(caret.X + 2, caret.Y + 2 + TextHeight() / 2);
    EXPECT_NE(edit->grab().toImage().pixelColor(at), Background());
    EXPECT_EQ(Unfocused().pixelColor(at), Background());

    edit->setFocus();
    // The input method query reports the caret's rectangle, so its width can be read without
    // looking at pixels.
    EXPECT_EQ(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().width(), 1);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    EXPECT_EQ(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().width(), 2);
    EXPECT_EQ(edit->ClientHeight(), QFontMetrics(bold).height() + 4)
        << "the height follows the font";
}

TEST_F(PaintTest, WidthNeverFollowsTheSettingsAtRunTime) {
    edit->SetOptions({eoAutoWidthSize});
    edit->SetIntegerLength(3);
    edit->SetLeftMark("$");
    EXPECT_EQ(edit->width(), 121);
}

} // namespace
