/*
 * Centres a frame, then clamps it, so overflow falls right and below.
 */
#include "window/WindowPlacement.h"

#include <algorithm>

QPoint CentredTopLeft(QRect frame, const QRect& available) {
    frame.moveCenter(available.center());
    return {std::max(frame.left(), available.left()), std::max(frame.top(), available.top())};
}
