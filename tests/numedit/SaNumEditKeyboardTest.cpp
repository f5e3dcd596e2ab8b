/*
 * Sends keys and input method text to the number field and checks what it edits, selects, refuses
 * with a beep or leaves to the window. Some keys go straight to the field, others to the window
 * handle, so that shortcuts, the dialog's default button and the focus chain get their usual
 * chance at them. The field first claims a key through a shortcut override, then its key step
 * acts, then the character step types. Focus moves caused by keys are deferred, so those tests
 * process events before looking at the focus.
 */
#include "tests/numedit/NumEditTestSupport.h"

#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <vector>

namespace {

using KeyboardTest = FieldTest;

// Selection is all or nothing here: Shift with Left or Right selects the number, and a plain
// navigation key drops the selection. Shift+Home is tried once with and once without a selection,
// since it must change neither.
TEST_F(KeyboardTest, ShiftArrowSelectsArrowDeselectsShiftHomeDoesNothing) {
    Start("123");
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NE(edit->SelLength(), 0);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_NE(edit->SelLength(), 0);
    Press(Qt::Key_Right);
    EXPECT_EQ(edit->SelLength(), 0);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(edit->SelLength(), 0);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_NE(edit->SelLength(), 0);
    Press(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_NE(edit->SelLength(), 0) << "two modifiers: not a table key";
    edit->Deselect();
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_NE(edit->SelLength(), 0);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left,
                        Qt::Key_Up, Qt::Key_Down}) {
        // The previous key removed the selection, so it is made again for each key; otherwise
        // later keys would pass without doing anything.
        edit->SelectAll();
        Press(key);
        EXPECT_EQ(edit->SelLength(), 0) << key;
    }
    EXPECT_EQ(Beeps(), 0);
    EXPECT_TRUE(edit->hasFocus()) << "arrows move no focus without ArrowFocusMove";
}

TEST_F(KeyboardTest, SelectAllOnEmptyFieldSelectsNothing) {
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->SelLength(), 0);
}

// Ctrl+C must leave the clipboard alone when nothing is selected or when Shift is held too, which
// the old content makes visible.
TEST_F(KeyboardTest, CopyNeedsCtrlAloneAndASelection) {
    Start("1234");
    QApplication::clipboard()->setText("old");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "old") << "nothing selected";
    edit->SelectAll();
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "old");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1234");
    EXPECT_EQ(Beeps(), 0) << "Ctrl+C types a control character silently";
}

// The window's own shortcuts must not take the field's editing keys.
TEST_F(KeyboardTest, WindowShortcutsDoNotStealEditKeys) {
    int fired = 0;
    // One sequence each for a command, an editing key and a typed character, all of which the
    // focused field needs for itself.
    for (const QKeySequence& sequence :
         {QKeySequence("Ctrl+C"), QKeySequence("Backspace"), QKeySequence("5")}) {
        auto* shortcut = new QShortcut(sequence, &form);
        QObject::connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });
    }
    Start("12");
    edit->SelectAll();
    // These keys go to the window, so Qt offers them to the shortcuts as it does with real input.
    // The 5 replaces the selected 12 and Backspace removes it, leaving nothing. Had the 5 been
    // lost, the field would still be empty, which is why the shortcut count is checked as well.
    QTest::keyClick(form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_5);
    QTest::keyClick(form.windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    EXPECT_EQ(EditText(*edit), "");

    auto* escape = new QShortcut(QKeySequence("Escape"), &form);
    QObject::connect(escape, &QShortcut::activated, [&fired] { ++fired; });
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(fired, 1) << "a key the field only refuses stays the window's";
}

// Tells whether the control's key step took the last key.
class KeyStepProbe : public TSaNumEditExC {
public:
    using TSaNumEditExC::TSaNumEditExC;
    // Holds the result for the most recent key press and is overwritten by the next one.
    bool took = false;

protected:
    // The base step sets Key to 0 when it has acted on the key, so the result can be read only
    // after that call.
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override {
        TSaNumEditExC::KeyDown(Key, Shift);
        took = Key == 0;
    }
};

// The field claims a key from the window's shortcuts exactly when its key
// step acts on it. Keys that type a printable character are claimed for that
// character, so the key events here carry no text.
TEST(KeyTableTest, ShortcutOverrideClaimsExactlyTheKeysTheKeyStepTakes) {
    QWidget form;
    // The form owns the field and is never shown; the events are sent directly to the field, so it
    // needs no focus.
    auto* field = new KeyStepProbe(&form);
    const Qt::Key keys[] = {Qt::Key_Left,      Qt::Key_Right,    Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,
                            Qt::Key_Backspace, Qt::Key_Delete,   Qt::Key_Insert, Qt::Key_Return,
                            Qt::Key_Escape,    Qt::Key_Space,    Qt::Key_A,      Qt::Key_C,
                            Qt::Key_V,         Qt::Key_X,        Qt::Key_Z,      Qt::Key_5,
                            Qt::Key_Period,    Qt::Key_Minus,    Qt::Key_F2,     Qt::Key_Shift};
    const Qt::KeyboardModifiers modifierSets[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                  Qt::ControlModifier, Qt::AltModifier,
                                                  Qt::ControlModifier | Qt::ShiftModifier};
    for (const bool readOnly : {false, true}) {
        field->SetReadOnly(readOnly);
        for (const Qt::Key key : keys) {
            for (const Qt::KeyboardModifiers modifiers : modifierSets) {
                SCOPED_TRACE(testing::Message() << "read-only " << readOnly << ", key " << key
                                                << ", modifiers " << modifiers.toInt());
                // Keys of earlier rounds may have changed or emptied the text, so each combination
                // starts from the same number.
                field->SetText("12");
                // The override comes before the press, in the order Qt uses. At that time the key
                // step has not run, so the field must predict its decision, and the press then
                // shows whether the prediction was right.
                QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers);
                QApplication::sendEvent(field, &shortcut);
                QKeyEvent press(QEvent::KeyPress, key, modifiers);
                QApplication::sendEvent(field, &press);
                EXPECT_EQ(shortcut.isAccepted(), field->took);
            }
        }
    }
    // The loop only proves that claim and action agree, which would also hold if both were wrong.
    // These checks fix the actual answers for copy and paste. They start with the field still
    // read-only from the last pass, and the clipboard is filled so that paste has something to
    // insert.
    QApplication::clipboard()->setText("3");
    const auto took = [field](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(field, &press);
        return field->took;
    };
    EXPECT_TRUE(took(Qt::Key_C, Qt::ControlModifier)) << "read-only fields still copy";
    EXPECT_FALSE(took(Qt::Key_V, Qt::ControlModifier));
    field->SetReadOnly(false);
    EXPECT_TRUE(took(Qt::Key_V, Qt::ControlModifier));
}

TEST_F(KeyboardTest, ArrowsMoveTheFocusOnceTheKeyIsHandled) {
    edit->SetArrowFocusMove(true);
    Start("5");
    edit->SelectAll();
    Press(Qt::Key_Up);
    // The arrow first does its normal work of dropping the selection, and the focus move follows
    // later.
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_TRUE(edit->hasFocus()) << "the move is deferred";
    QApplication::processEvents();
    EXPECT_TRUE(before->hasFocus());

    edit->setFocus();
    Press(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(after->hasFocus());

    edit->setFocus();
    // SetArrowFocusMove is still on here, so the arrow needs both that setting and its own option
    // to move the focus.
    edit->SetOptions({});
    Press(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus()) << "without eoArrowDown";
}

TEST_F(KeyboardTest, EnterBeepsUnlessItMovesTheFocus) {
    Press(Qt::Key_Return);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(edit->hasFocus());

    edit->SetEnterFocusMove(true);
    Press(Qt::Key_Return);
    QApplication::processEvents();
    // The count stays at the one beep from the first Enter, so the Enter that moved the focus was
    // silent.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(after->hasFocus());
}

// A dialog presses its default button for an Enter that the focused widget leaves unhandled. The
// field must therefore consume the key when it moves the focus, and pass it on when it does not.
TEST(KeyboardDialogTest, EnterWithFocusMoveNeverPressesTheDefaultButton) {
    QDialog dialog;
    auto* edit = new TSaNumEditExC(&dialog);
    edit->setGeometry(10, 10, 121, 23);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setGeometry(10, 40, 75, 25);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();

    edit->SetEnterFocusMove(true);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    // The button is next in the focus chain. It receives the focus but must not also react to the
    // Enter that brought it there.
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_TRUE(dialog.isVisible());

    // The focus has to return to the field first, or the button could take the next Enter itself
    // and the test would say nothing about the field.
    edit->setFocus();
    edit->SetEnterFocusMove(false);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "without it the dialog keeps its Enter";
}

TEST_F(KeyboardTest, ReadOnlyKeepsNavigationAndCopyOnly) {
    Start("12");
    edit->SetReadOnly(true);
    edit->SelectAll();
    QApplication::clipboard()->setText("34");
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_X, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(EditText(*edit), "12");
    // The refused keys leave the selection in place, and the copy below depends on it.
    EXPECT_NE(edit->SelLength(), 0);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    Press(Qt::Key_End);
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(changes, 0);
}

// Both handlers get the key by reference and may change it. The x is typed as 7, giving 17, and
// the Backspace set to 0 is dropped without a beep, so 17 stays.
TEST_F(KeyboardTest, OwnerKeyHandlersSeeKeysFirstAndMayTakeThem) {
    edit->OnKeyPress = [](TSaNumEdit&, char& key) {
        if (key == 'x')
            key = '7';
    };
    edit->OnKeyDown = [](TSaNumEdit&, TVirtualKey& key, TShiftState) {
        if (key == VK_BACK)
            key = 0;
    };
    Type("1x");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(EditText(*edit), "17");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(KeyboardTest, OwnerKeyHandlerSeesEveryKey) {
    std::vector<TVirtualKey> seen;
    edit->OnKeyDown = [&seen](TSaNumEdit&, TVirtualKey& key, TShiftState) { seen.push_back(key); };
    // The period on an empty field gives a leading zero, the comma is refused, and the two minus
    // signs cancel each other, so the text ends as 0.5 without a sign.
    Type(".-,");
    QTest::keyClick(edit, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Shift);
    EXPECT_EQ(seen, (std::vector<TVirtualKey>{VK_OEM_PERIOD, VK_OEM_MINUS, VK_OEM_COMMA,
                                              VK_NUMPAD0 + 5, VK_SUBTRACT, VK_SHIFT}));
    EXPECT_EQ(EditText(*edit), "0.5") << "the keys still type";
}

// Delivers the text as an input method does on commit: in one event that can hold several
// characters and has no key press.
void Commit(QWidget& widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(KeyboardTest, InputMethodCharactersTypeTheirAsciiForms) {
    Commit(*edit, QStringLiteral("５"));
    EXPECT_EQ(EditText(*edit), "5");
    // The characters are typed one after another: 5 becomes 5. and then 5.2, and the minus typed
    // last sets the sign of the whole number, giving -5.2.
    Commit(*edit, QStringLiteral("．２－"));
    EXPECT_EQ(EditText(*edit), "-5.2");
    EXPECT_EQ(Beeps(), 0);
    // The comma is refused even after conversion to ASCII, and the last character takes two UTF-16
    // units but must count as one, so there are three beeps and not four.
    Commit(*edit, QStringLiteral("あ，\U0001F600"));
    EXPECT_EQ(EditText(*edit), "-5.2");
    EXPECT_EQ(Beeps(), 3) << "one beep per refused character";

    // The window message carries one character as a code in its first parameter and must end in
    // the same typing step, here adding a 2.
    edit->Perform(WM_IME_CHAR, 0x8251, 0);
    EXPECT_EQ(EditText(*edit), "-5.22");
}

TEST_F(KeyboardTest, InputMethodFollowsImeModeAndTheCaret) {
    EXPECT_TRUE(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    edit->SetImeMode(imDisable);
    EXPECT_FALSE(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));

    Type("12");
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const TPoint caret = edit->CaretPoint();
    // CaretPoint does not include the field's two-pixel border, while Qt expects widget
    // coordinates, so both axes are shifted by 2.
    EXPECT_EQ(cursor, QRect(caret.X + 2, caret.Y + 2, 1, QFontMetrics(edit->font()).height()));
    EXPECT_EQ(edit->inputMethodQuery(Qt::ImFont).value<QFont>(), edit->font());
}

TEST_F(KeyboardTest, MenuKeyAndShiftF10OpenTheContextMenu) {
    Start("12");
    QTest::keyClick(form.windowHandle(), Qt::Key_Menu);
    ASSERT_TRUE(edit->EditMenu()->isVisible());
    // Closed before the second key, so that the next visibility check can only be met by
    // Shift+F10.
    edit->EditMenu()->close();
    QTest::keyClick(form.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(edit->EditMenu()->isVisible());
    edit->EditMenu()->close();
    EXPECT_EQ(Beeps(), 0);
}

// Tab and Backtab must reach Qt's focus handling before the field could refuse them with a beep.
TEST_F(KeyboardTest, TabStaysWithTheWindowsFocusChain) {
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(form.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(Beeps(), 0);
}

} // namespace
