/*
 * Turns pixel sizes and alignments into the four rectangles of the numeric field. The horizontal
 * alignment gives each piece its own left edge, the vertical one gives a single top that all four
 * share, and Piece joins edge and size into a rectangle. Nothing is clamped, so contents larger
 * than the client area get coordinates outside it.
 */
#include "numedit/NumEditLayout.h"

namespace {

TRect Piece(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace

TLayout LayoutRects(const TLayoutInput& in) {
    const int a = in.TemplateWidth;
    const int b = in.NumberWidth;
    const int lw = in.LeftMarkWidth;
    const int rw = in.RightMarkWidth;
    const int cw = in.ClientWidth;
    // C++ division truncates toward zero, as the layout wants for negative
    // widths too.
    const int halfGroup = (a + lw + rw) / 2;
    const int halfSpace = (cw - in.LeftMargin - in.RightMargin) / 2;

    int leftMark = 0;
    int templateLeft = 0;
    int number = 0;
    int rightMark = 0;
    switch (in.Alignment) {
    case taLeftJustify:
        leftMark = in.LeftMargin;
        templateLeft = in.LeftMargin + lw;
        // The number ends flush with the template's right edge, here as in the other alignments;
        // with b above a it grows leftward past the template.
        number = in.LeftMargin + lw + a - b;
        rightMark = in.LeftMargin + lw + a;
        break;
    case taRightJustify:
        // Counted back from the right edge: cw 100, right margin 2, rw 10, a 40 and lw 5 put the
        // left mark at 42 and the right mark at 87.
        leftMark = cw - rw - in.RightMargin - 1 - a - lw;
        templateLeft = cw - rw - in.RightMargin - 1 - a;
        number = cw - rw - in.RightMargin - 1 - b;
        rightMark = cw - in.RightMargin - rw - 1;
        break;
    case taCenter:
        leftMark = in.LeftMargin + halfSpace - halfGroup;
        templateLeft = leftMark + lw;
        number = leftMark + lw + a - b;
        rightMark = in.LeftMargin + halfSpace + halfGroup - rw;
        break;
    }

    int top = 0;
    switch (in.VertAlignment) {
    case taTopJustify:
        top = in.TopMargin;
        break;
    case taBottomJustify:
        top = in.ClientHeight - in.TextHeight - in.BottomMargin;
        break;
    case taVCenter:
        top = (in.ClientHeight - in.TextHeight - in.TopMargin - in.BottomMargin) / 2 + in.TopMargin;
        break;
    }

    const int h = in.TextHeight;
    return {Piece(leftMark, top, lw, h), Piece(templateLeft, top, a, h), Piece(number, top, b, h),
            Piece(rightMark, top, rw, h)};
}
