/*
 * Renders a widget into an image, transparent where nothing is painted.
 */
#include "window/WindowShot.h"

#include <QPixmap>
#include <QWidget>
#include <cmath>

QImage WindowShot(QWidget& widget, qreal devicePixelRatio) {
    QPixmap pixmap(std::ceil(widget.width() * devicePixelRatio),
                   std::ceil(widget.height() * devicePixelRatio));
    // Set before rendering, so the painting scales to the pixmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    widget.render(&pixmap);
    return pixmap.toImage();
}
