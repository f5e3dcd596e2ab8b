/*
 * Exercises the small platform helpers against a running Qt application: the beep counter, the
 * code page 932 clipboard, the posted focus move, the choice of who handles a dialog key, and the
 * exception raised from a later event. Focus moves and deferred errors take effect only when
 * events are processed, so those tests run the queue themselves.
 */
#include "platform/ClipboardText.h"
#include "platform/DeferredException.h"
#include "platform/DialogKeys.h"
#include "platform/ErrorBeep.h"
#include "platform/FocusMove.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ErrorBeepTest, EveryBeepIsCounted) {
    // The count runs on across tests, so only the difference means anything.
    const int before = ErrorBeepCount();
    PlayErrorBeep();
    PlayErrorBeep();
    EXPECT_EQ(ErrorBeepCount(), before + 2);
}

TEST(ClipboardTextTest, CarriesCodePage932TextThroughTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("１２３"));
    ASSERT_TRUE(ClipboardHasText());
    EXPECT_EQ(ClipboardText(), "\x82\x50\x82\x51\x82\x52");

    // The backslash stays a backslash, while the two bytes 0x89 0x7e become the single character
    // 円.
    SetClipboardText("\\1,234\x89\x7e");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\\1,234円"));

    QApplication::clipboard()->clear();
    EXPECT_FALSE(ClipboardHasText());
    EXPECT_EQ(ClipboardText(), "");
}

class FocusMoveTest : public testing::Test {
protected:
    FocusMoveTest() {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit*& field : fields) {
            field = new QLineEdit(&window);
            layout->addWidget(field);
        }
        fields[2]->setFocusPolicy(Qt::ClickFocus); // no tab stop
        window.show();
        // Keyboard focus is given only within an active window, so hasFocus() would stay false
        // without this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit* fields[4] = {};
};

TEST_F(FocusMoveTest, MovesToTheNextTabStopAfterTheCurrentEvent) {
    fields[1]->setFocus();
    ASSERT_TRUE(PostFocusMove(*fields[1], false));
    EXPECT_TRUE(fields[1]->hasFocus()) << "the move waits for the event loop";
    QApplication::processEvents();
    EXPECT_TRUE(fields[3]->hasFocus()) << "the field without a tab stop is skipped";
}

TEST_F(FocusMoveTest, MovesToThePreviousTabStop) {
    fields[3]->setFocus();
    ASSERT_TRUE(PostFocusMove(*fields[3], true));
    QApplication::processEvents();
    // Going back from field 3 skips field 2 as well, since it takes focus by click only.
    EXPECT_TRUE(fields[1]->hasFocus());
}

TEST(FocusMoveWithoutWindowTest, TopLevelControlAsksNothing) {
    QLineEdit alone;
    EXPECT_FALSE(PostFocusMove(alone, false));
}

// Builds a key press without modifiers and asks whether the window around the control takes it,
// given the dialog code the control would answer with.
bool Takes(const QWidget& control, int key, int dialogCode) {
    const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return WindowTakesKey(control, event, dialogCode);
}

// The dialog keeps Enter and Escape unless DLGC_WANTALLKEYS is set, and the arrows unless
// DLGC_WANTARROWS is set. A digit goes to the control even with a dialog code of 0.
TEST(DialogKeysTest, DialogTakesEnterAndEscapeUnlessTheControlWantsAllKeys) {
    QDialog dialog;
    auto* control = new QWidget(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    dialog.show();
    constexpr int arrowsAndChars = DLGC_WANTARROWS | DLGC_WANTCHARS;
    EXPECT_TRUE(Takes(*control, Qt::Key_Return, arrowsAndChars));
    EXPECT_TRUE(Takes(*control, Qt::Key_Escape, arrowsAndChars));
    EXPECT_FALSE(Takes(*control, Qt::Key_Return, arrowsAndChars | DLGC_WANTALLKEYS));
    EXPECT_FALSE(Takes(*control, Qt::Key_Escape, arrowsAndChars | DLGC_WANTALLKEYS));
    EXPECT_FALSE(Takes(*control, Qt::Key_Up, arrowsAndChars));
    EXPECT_TRUE(Takes(*control, Qt::Key_Up, DLGC_WANTCHARS));
    EXPECT_FALSE(Takes(*control, Qt::Key_5, 0));

    ok->setDefault(false);
    EXPECT_FALSE(Takes(*control, Qt::Key_Return, arrowsAndChars)) << "no default button";
}

// The parent is no QDialog, so the control gets both keys without asking for all keys.
TEST(DialogKeysTest, PlainWindowLeavesEnterAndEscapeToTheControl) {
    QWidget window;
    auto* control = new QWidget(&window);
    EXPECT_FALSE(Takes(*control, Qt::Key_Return, DLGC_WANTARROWS));
    EXPECT_FALSE(Takes(*control, Qt::Key_Escape, DLGC_WANTARROWS));
}

TEST(DeferredExceptionTest, ErrorIsRaisedFromALaterEvent) {
    RethrowLater(std::make_exception_ptr(std::runtime_error("late")));
    // The exception has to leave sendPostedEvents to be seen here, so an application object whose
    // notify() turns errors into a box would make this test fail.
    EXPECT_THROW(QCoreApplication::sendPostedEvents(), std::runtime_error);
}

} // namespace
