#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of this frame goes on a screen's available area: centred,
// but with its top-left corner kept on the area, so that on a screen smaller
// than the window its title bar and top rows stay within reach.
QPoint CentredTopLeft(QRect frame, const QRect& available);

// The client size of a window whose content of this size scrolls where the
// room (the available area less the window's frame) is smaller: the content
// whole where it fits, otherwise as much of it as the room holds beside the
// scroll bars it then needs, each scrollBarExtent wide. A bar for one
// direction may take the room that makes the other one needed too.
QSize FittedClientSize(QSize content, QSize room, int scrollBarExtent);
