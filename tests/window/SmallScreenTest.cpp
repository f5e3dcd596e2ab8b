#include "platform/HelpViewer.h"
#include "tests/window/Form1Fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>

// Run on screens smaller than the window (640 x 480, and 1024 x 768 at scale
// 2): at its full size the window's effect sizes area and status bar, and on
// the smaller screen its buttons too, were off the screen.

namespace {

// The screen is chosen before the test main makes the application (static
// initialisation comes first); a CTest environment holds one platform only.
const bool kSmallScreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FOURFOLD_SCREEN_CONFIG);
    qputenv("QT_SCALE_FACTOR", FOURFOLD_SCALE_FACTOR);
    return true;
}();

class SmallScreenTest : public Form1LanguageTest {
protected:
    QScrollArea& Scrolling() const { return Control<QScrollArea>("ScrollingContent"); }
    // The part of the window the content shows in, in the window's coordinates.
    QRect Shown() const {
        const QWidget& viewport = *Scrolling().viewport();
        return {viewport.mapTo(Form.get(), QPoint(0, 0)), viewport.size()};
    }
    QRect InWindow(const QWidget& control) const {
        return {control.mapTo(Form.get(), QPoint(0, 0)), control.size()};
    }
};
INSTANTIATE_TEST_SUITE_P(Languages, SmallScreenTest, BothLanguages(), LanguageTestName);

// The window fits the screen's available area whole, frame and all; its
// content keeps its places and scrolls both ways.
TEST_P(SmallScreenTest, TheWindowFitsTheScreenAndItsContentScrolls) {
    const QRect available = Form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(Form->frameGeometry()))
        << Form->frameGeometry().width() << "x" << Form->frameGeometry().height();
    EXPECT_EQ(Form->frameGeometry().topLeft(), available.topLeft());
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_EQ(Control<QWidget>("StatusBar").geometry(), QRect(0, 592, 760, 19));
    EXPECT_TRUE(Scrolling().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Scrolling().verticalScrollBar()->isVisible());

    const QString shot = QStringLiteral(FOURFOLD_SHOT);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shot).path()));
    EXPECT_TRUE(Form->grab().save(shot));
}

// Scrolled to the bottom, the status bar is in view from its left end; scrolled
// to the right, the fourfold display is whole.
TEST_P(SmallScreenTest, ScrollingBringsTheStatusBarAndTheDisplayIntoView) {
    Click("BtnCalc");
    Scrolling().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    const QRect bar = InWindow(Control<QWidget>("StatusBar"));
    EXPECT_EQ(bar.left(), Shown().left());
    EXPECT_EQ(bar.bottom(), Shown().bottom());
    EXPECT_EQ(Status(), InLanguage("計算終了", "Calculation finished"));

    Scrolling().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    Scrolling().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(Shown().contains(InWindow(Control<QWidget>("FourfoldDisplay"))));
}

// Tab reaches every control, the display and the effect sizes area's fields
// among them, and each is scrolled into view whole as it takes the focus; Tab
// from the last comes back to the first field at the top, and Shift+Tab goes
// back to the last, scrolled whole into view from just out of it.
TEST_P(SmallScreenTest, TheFocusBringsEveryControlIntoView) {
    QWidget& first = Field("SaNumEditExC1");
    std::vector<QWidget*> visited;
    do {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        visited.push_back(focused);
        EXPECT_TRUE(Shown().contains(InWindow(*focused))) << focused->objectName().toStdString();
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
    } while (QApplication::focusWidget() != &first && visited.size() < 100);
    for (const char* name : {"BtnExit", "SaNumEditExE_pC", "FourfoldDisplay"})
        EXPECT_NE(std::find(visited.begin(), visited.end(), &Control<QWidget>(name)), visited.end())
            << name;
    QWidget& last = *visited.back();
    EXPECT_TRUE(Control<QWidget>("EffectArea").isAncestorOf(&last));
    EXPECT_EQ(Scrolling().verticalScrollBar()->value(), 0);

    // Scrolled by hand until the last field's lower edge is just out of view,
    // its caret still in it.
    QScrollBar& vertical = *Scrolling().verticalScrollBar();
    vertical.setValue(vertical.value() + InWindow(last).bottom() - 3 - Shown().bottom());
    ASSERT_FALSE(Shown().contains(InWindow(last)));
    QTest::keyClick(&first, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(last.hasFocus());
    EXPECT_TRUE(Shown().contains(InWindow(last)));
}

TEST_P(SmallScreenTest, TheHelpViewerFitsTheScreen) {
    Click("BtnHelp");
    auto* viewer = Form->findChild<THelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    const QRect available = viewer->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(viewer->frameGeometry()))
        << viewer->frameGeometry().width() << "x" << viewer->frameGeometry().height();
}

} // namespace
