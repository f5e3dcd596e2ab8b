/*
 * Checks how the mouse, the Tab key and window changes move the focus of a number field, and what
 * that does to its selection, its text and its handlers. The tests start from the fixture's state:
 * the middle field focused, nothing selected and the counters at zero. Real focus changes between
 * the three fields must fire enter and exit once, while losing the focus to another window or to
 * the field's menu must fire neither. The leave processing comes after the exit handler, so
 * several tests look at the text or the selection to see whether it ran.
 */
#include "analysis/numeric/Errors.h"
#include "tests/numedit/NumEditTestSupport.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace {

using MouseFocusTest = FieldTest;

// Sends a move with the left button held, as during a drag. The 2 added pixels turn a client
// position, as NumberRect gives it, into a widget position.
void LeftButtonMove(QWidget& widget, int clientX) {
    const QPointF at(clientX + 2, widget.height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

TEST_F(MouseFocusTest, ClickIntoAnotherFieldFocusesItWithTheCaretOnly) {
    after->SetText("99");
    int afterEnters = 0;
    after->OnEnter = [&afterEnters](TSaNumEdit&) { ++afterEnters; };
    QTest::mouseClick(after, Qt::LeftButton);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(afterEnters, 1);
    EXPECT_EQ(after->SelLength(), 0);
    EXPECT_EQ(exits, 1);
}

TEST_F(MouseFocusTest, TabIntoAFieldSelectsEverything) {
    after->SetText("99");
    // The key goes to the window, so Qt's own focus handling carries it from the middle field to
    // the next.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(after->hasFocus());
    EXPECT_NE(after->SelLength(), 0);
    after->SetAutoSelect(false);
    before->setFocus();
    // The first Tab goes from before to edit, the second on to after.
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(after->hasFocus());
    EXPECT_EQ(after->SelLength(), 0);
}

TEST_F(MouseFocusTest, DoubleClickSelectsAndItsMouseDownKeepsTheSelection) {
    Start("1234");
    int doubleClicks = 0;
    edit->OnDblClick = [&doubleClicks](TSaNumEdit&) { ++doubleClicks; };
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_NE(edit->SelLength(), 0);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->SelLength(), 0) << "the next click deselects again";
}

TEST_F(MouseFocusTest, DragSelectsOnlyOverTheNumber) {
    Start("1234");
    edit->repaint();
    const TRect number = edit->NumberRect();
    // Both edges belong to the number: a move at Left or Right selects, one pixel further out does
    // not.
    const struct {
        int x;
        bool selects;
    } cases[] = {{number.Left - 1, false},
                 {number.Left, true},
                 {(number.Left + number.Right) / 2, true},
                 {number.Right, true},
                 {number.Right + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Without this, the selection of an earlier case would remain and hide a move that selects
        // nothing.
        edit->Deselect();
        LeftButtonMove(*edit, c.x);
        EXPECT_EQ(edit->SelLength() != 0, c.selects);
    }
}

TEST_F(MouseFocusTest, RightClickFocusesAndKeepsTheEnteringSelection) {
    after->SetText("99");
    // Unlike a left click, which leaves just the caret, a right click keeps the selection made on
    // entering, so the menu can act on it.
    QTest::mouseClick(after, Qt::RightButton);
    ASSERT_TRUE(after->hasFocus());
    EXPECT_NE(after->SelLength(), 0);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                after->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(after, &menuEvent);
    ASSERT_TRUE(after->EditMenu()->isVisible());
    EXPECT_TRUE(after->EditMenuItem(TSaNumEdit::mtCut)->isEnabled());
    EXPECT_TRUE(after->EditMenuItem(TSaNumEdit::mtCopy)->isEnabled());
    EXPECT_TRUE(after->EditMenuItem(TSaNumEdit::mtDelete)->isEnabled());
    after->EditMenu()->close();
}

TEST_F(MouseFocusTest, LeavingWithALoneMinusEmptiesItAfterTheExitHandler) {
    Type("-");
    after->setFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(textSeenOnExit, "-");
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(edit->DisplayText(), "");
    EXPECT_EQ(changes, 1) << "only the typed minus";
    // The emptying changed the text without firing a change or saving undo text, so the minus
    // cannot come back here.
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "") << "the clearing saved no undo text";

    // With eoMinusOnly set, a lone minus is an accepted text and survives leaving the field.
    edit->setFocus();
    edit->SetOptions({eoMinusOnly});
    edit->Deselect();
    Type("-");
    after->setFocus();
    EXPECT_EQ(EditText(*edit), "-");
}

TEST_F(MouseFocusTest, LeavingDeselectsUnlessHideSelectionIsOff) {
    Start("12");
    edit->SelectAll();
    after->setFocus();
    EXPECT_EQ(edit->SelLength(), 0);

    edit->SetHideSelection(false);
    edit->setFocus();
    // Taking the focus selected the number again; without a selection the check after leaving
    // would prove nothing.
    ASSERT_NE(edit->SelLength(), 0);
    after->setFocus();
    EXPECT_NE(edit->SelLength(), 0);
}

// Window deactivation, the field's own menu and message boxes take the
// keyboard focus away without leaving the field.
TEST_F(MouseFocusTest, LosingTheFocusOutsideTheWindowIsNoExit) {
    // The lone minus and the selection are witnesses: a real exit would empty the one and drop the
    // other.
    Type("-");
    edit->SelectAll();

    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(edit->hasFocus());
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(edit->hasFocus());

    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    ASSERT_TRUE(edit->EditMenu()->isVisible());
    edit->EditMenu()->close();
    QApplication::processEvents();

    EXPECT_EQ(exits, 0);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(EditText(*edit), "-");
    EXPECT_NE(edit->SelLength(), 0);
}

TEST_F(MouseFocusTest, FocusMovedWhileTheWindowWasInactiveIsAnExit) {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // In an inactive window setFocus just notes which field is to get the focus. The change
    // itself, and with it the exit, waits until the window is active again.
    after->setFocus();
    EXPECT_EQ(exits, 0);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(exits, 1);
}

// An error of the exit handler must not unwind through the focus change: it
// is raised from an event of its own, and ends the leave processing.
TEST_F(MouseFocusTest, ExitHandlerErrorIsRaisedOnceTheFocusHasMoved) {
    Type("-");
    edit->OnExit = [](TSaNumEdit&) { throw EInvalidOp(); };
    after->setFocus();
    EXPECT_TRUE(after->hasFocus());
    // The lone minus is still there because the error ended the leave processing before the step
    // that empties it.
    EXPECT_EQ(EditText(*edit), "-");
    // Delivering the posted events by hand lets the error surface here, where the test can catch
    // it.
    EXPECT_THROW(QCoreApplication::sendPostedEvents(), EInvalidOp);
}

} // namespace
