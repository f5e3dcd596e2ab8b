#include "window/StatusBar.h"

#include "tests/support/PaintCounter.h"

#include <QAccessible>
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

// A screen reader reads the bar as a status bar whose name and text are the
// bar's text, whatever text it has been given last.
TEST(StatusBarTest, AssistiveTechnologyReadsTheText) {
    TStatusBar bar;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StatusBar);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);

    for (const QString& shown :
         {QStringLiteral("ChiSq..."), QStringLiteral("計算終了"), QString()}) {
        bar.SetSimpleText(shown);
        EXPECT_EQ(accessible->text(QAccessible::Name), shown);
        EXPECT_EQ(text->characterCount(), shown.size());
        EXPECT_EQ(text->text(0, text->characterCount()), shown);
    }
    bar.SetSimpleText(QStringLiteral("計算終了"));
    EXPECT_EQ(text->text(2, 9), QStringLiteral("終了"));
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("計算終了"));
    EXPECT_EQ(text->selectionCount(), 0);
}

} // namespace
