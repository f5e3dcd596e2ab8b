#include "window/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct TFitCase {
    const char* name;
    QSize room;
    QSize fitted;
};

class FittedClientSizeTest : public testing::TestWithParam<TFitCase> {};

// The window's content (760 x 611) with scroll bars 15 wide.
TEST_P(FittedClientSizeTest, HoldsTheContentOrAsMuchAsTheRoomTakesBesideItsBars) {
    EXPECT_EQ(FittedClientSize(QSize(760, 611), GetParam().room, 15), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, FittedClientSizeTest,
    testing::Values(TFitCase{"Larger", {1280, 990}, {760, 611}},
                    TFitCase{"Exact", {760, 611}, {760, 611}},
                    // The vertical bar widens the window beside the content.
                    TFitCase{"Lower", {1366, 560}, {775, 560}},
                    TFitCase{"Narrower", {700, 990}, {700, 626}},
                    // The vertical bar leaves too little width: a horizontal one too.
                    TFitCase{"LowerAndJustWideEnough", {770, 560}, {770, 560}},
                    TFitCase{"NarrowerAndJustHighEnough", {700, 620}, {700, 620}},
                    TFitCase{"Smaller", {640, 450}, {640, 450}}),
    [](const auto& info) { return info.param.name; });

} // namespace
