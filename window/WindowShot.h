#pragma once

#include <QImage>

class QWidget;

// The picture of a widget as a screen of this device-pixel ratio draws it
// (1, 1.5, 2, ...), for the shots of the window the tests and the README keep.
QImage WindowShot(QWidget& widget, qreal devicePixelRatio);
