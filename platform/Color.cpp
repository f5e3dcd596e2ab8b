/*
 * Picks the colour to paint with at each call, so system colours follow a changed palette; a fixed
 * RGB value comes out opaque.
 */
#include "platform/Color.h"

QColor TColor::Resolve(const QPalette& palette) const {
    return FSystem ? palette.color(FGroup, FRole) : QColor::fromRgb(FRgb);
}
