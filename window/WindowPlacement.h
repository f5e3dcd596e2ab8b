#pragma once

#include <QPoint>
#include <QRect>

// Where a window of this frame goes on a screen's available area: centred,
// but with its top-left corner kept on the area, so that on a screen smaller
// than the window its title bar and top rows stay within reach.
QPoint CentredTopLeft(QRect frame, const QRect& available);
