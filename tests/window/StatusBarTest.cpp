#include "window/StatusBar.h"

#include "tests/support/PaintCounter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A long step that follows a status text must show it while it runs, so the
// text is painted before SetSimpleText returns, not at the next idle moment.
TEST(StatusBarTest, PaintsANewTextAtOnce) {
    TStatusBar bar;
    bar.resize(431, 19);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    PaintCounter paints(bar);

    bar.SetSimpleText(QStringLiteral("ChiSq..."));

    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(bar.SimpleText(), QStringLiteral("ChiSq..."));
}

} // namespace
