/*
 * Checks where a window frame of 776 x 650 is placed on screen areas of different size and origin.
 */
#include "window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct TPlacementCase {
    const char* name;
    QRect available;
    QPoint topLeft;
};

TEST(WindowPlacementTest, CentresAndKeepsTheTopLeftCornerOnTheArea) {
    const QRect frame(0, 0, 776, 650);
    // Spare room is halved on each axis: (1920 - 776) / 2 = 572 and (1080 - 650) / 2 = 215. An
    // axis without room starts at the area's own edge, as 24 does for the low screen.
    const TPlacementCase cases[] = {
        {"larger screen: centred", {0, 0, 1920, 1080}, {572, 215}},
        {"panel on top: centred below it", {0, 40, 1920, 1040}, {572, 235}},
        {"640 x 480: at the corner", {0, 0, 640, 480}, {0, 0}},
        {"1024 x 768 at scale 2: at the corner", {0, 0, 512, 384}, {0, 0}},
        {"low but wide: centred across", {0, 24, 1280, 400}, {252, 24}},
        {"second screen left of the first", {-1280, 0, 1280, 480}, {-1027, 0}},
    };
    for (const auto& [name, available, topLeft] : cases)
        EXPECT_EQ(CentredTopLeft(frame, available), topLeft) << name;
}

} // namespace
