#include "platform/HelpViewer.h"
#include "tests/window/Form1Fixture.h"

#include <QScreen>

// Run on screens smaller than the window (640 x 480, and 1024 x 768 at scale
// 2): centred, the window's top rows and its buttons were off the screen.

namespace {

// The screen is chosen before the test main makes the application (static
// initialisation comes first); a CTest environment holds one platform only.
const bool kSmallScreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FOURFOLD_SCREEN_CONFIG);
    qputenv("QT_SCALE_FACTOR", FOURFOLD_SCALE_FACTOR);
    return true;
}();

TEST_F(Form1Test, OnASmallScreenTheWindowsTopLeftCornerIsOnTheScreen) {
    const QRect available = Form->screen()->availableGeometry();
    ASSERT_LT(available.height(), Form->frameGeometry().height());
    EXPECT_TRUE(available.contains(Form->frameGeometry().topLeft()));
    EXPECT_EQ(Form->frameGeometry().top(), available.top());
}

TEST_F(Form1Test, OnASmallScreenTheHelpViewerFitsTheScreen) {
    Click("BtnHelp");
    auto* viewer = Form->findChild<THelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    const QRect available = viewer->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(viewer->frameGeometry()))
        << viewer->frameGeometry().width() << "x" << viewer->frameGeometry().height();
}

} // namespace
