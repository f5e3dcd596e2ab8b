#include "StatusBar.h"

#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// A long step that follows a status text must show it while it runs, so the
// text is painted before SetSimpleText returns, not at the next idle moment.
TEST(StatusBarTest, PaintsANewTextAtOnce) {
    TStatusBar bar;
    bar.resize(431, 19);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    TPaintCounter counter;
    bar.installEventFilter(&counter);

    bar.SetSimpleText(QStringLiteral("ChiSq..."));

    EXPECT_EQ(counter.Paints, 1);
    EXPECT_EQ(bar.SimpleText(), QStringLiteral("ChiSq..."));
}

} // namespace
