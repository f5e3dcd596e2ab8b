#pragma once

#include "numedit/NumEditTypes.h"

// Where the numeric field draws its pieces: the left mark, the template area
// (the room reserved for the number), the number itself and the right mark,
// placed as one group by the alignments within the margins.

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr bool operator==(const TRect&) const = default;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// Everything the layout depends on, in client pixels.
struct TLayoutInput {
    int ClientWidth = 0;
    int ClientHeight = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int TextHeight = 0;
    int TemplateWidth = 0;  // a
    int NumberWidth = 0;    // b
    int LeftMarkWidth = 0;  // lw, 0 when the marks take no room
    int RightMarkWidth = 0; // rw
    TAlignment Alignment = taRightJustify;
    TVertAlignment VertAlignment = taVCenter;
};

struct TLayout {
    TRect LeftMark;
    TRect Template;
    TRect Number;
    TRect RightMark;
};

TLayout LayoutRects(const TLayoutInput& input);
