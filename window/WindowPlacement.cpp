/*
 * Works out where a window goes on a screen and how large its client area is.
 */
#include "window/WindowPlacement.h"

#include <algorithm>

QPoint CentredTopLeft(QRect frame, const QRect& available) {
    frame.moveCenter(available.center());
    return {std::max(frame.left(), available.left()), std::max(frame.top(), available.top())};
}

QSize FittedClientSize(QSize content, QSize room, int scrollBarExtent) {
    bool horizontalBar = content.width() > room.width();
    bool verticalBar = content.height() > room.height();
    // Content 100 by 210 in a room of 110 by 200, bars 15 wide: the vertical bar brings the width
    // to 115, so both bars show.
    horizontalBar =
        horizontalBar || (verticalBar && content.width() + scrollBarExtent > room.width());
    verticalBar =
        verticalBar || (horizontalBar && content.height() + scrollBarExtent > room.height());
    return {std::min(room.width(), content.width() + (verticalBar ? scrollBarExtent : 0)),
            std::min(room.height(), content.height() + (horizontalBar ? scrollBarExtent : 0))};
}
