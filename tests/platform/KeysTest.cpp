/*
 * Feeds constructed Qt key events to the mapping functions and compares the three things derived
 * from each: the virtual key code, the set of held modifiers and the characters typed. The table
 * holds one row per kind of key, and a separate test covers mouse buttons and set comparison.
 */
#include "platform/Keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// text is UTF-8, as Qt would deliver it with the event, whereas chars holds the expected code page
// 932 bytes.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    TVirtualKey virtualKey;
    TShiftState shift;
    const char* chars;
};

class KeysTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysTest, MapsToVirtualKeyShiftSetAndTypedCharacters) {
    const KeyCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
    // The code names the key and not the character: "!" gives 0x31, the code of the 1 key, and "+"
    // with Shift gives 0xBB. The keypad has codes of its own, 0x65 against 0x35 for a 5, but its
    // Home without NumLock shares 0x24 with the ordinary one.
    EXPECT_EQ(VirtualKeyOf(event), c.virtualKey);
    // The modifiers are read back from the event and not taken from the row, because QKeyEvent
    // adjusts them for the modifier keys: ShiftAlone is built with none and still reports Shift.
    EXPECT_EQ(ShiftStateOf(event.modifiers()), c.shift);
    // Ctrl with a letter gives the letter's place in the alphabet, so V, the 22nd, gives 0x16.
    // Ctrl+5, Alt+G, Tab and Delete type nothing although their events carry text. A character
    // without a code page 932 form comes out as "?".
    EXPECT_EQ(KeyPressChars(event), c.chars);
}

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTest,
    testing::Values(
        KeyCase{"Digit", Qt::Key_5, None, "5", 0x35, {}, "5"},
        KeyCase{"Point", Qt::Key_Period, None, ".", 0xBE, {}, "."},
        KeyCase{"Comma", Qt::Key_Comma, None, ",", 0xBC, {}, ","},
        KeyCase{"Minus", Qt::Key_Minus, None, "-", 0xBD, {}, "-"},
        KeyCase{"Slash", Qt::Key_Slash, None, "/", 0xBF, {}, "/"},
        KeyCase{"PlusIsShiftOnTheSemicolonKey", Qt::Key_Plus, Shift, "+", 0xBB, {ssShift}, "+"},
        KeyCase{
            "ExclamationIsShiftOnTheDigitKey", Qt::Key_Exclam, Shift, "!", 0x31, {ssShift}, "!"},
        KeyCase{"KeypadDigit", Qt::Key_5, Qt::KeypadModifier, "5", 0x65, {}, "5"},
        KeyCase{"KeypadPoint", Qt::Key_Period, Qt::KeypadModifier, ".", 0x6E, {}, "."},
        KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, "-", 0x6D, {}, "-"},
        KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, "+", 0x6B, {}, "+"},
        KeyCase{"KeypadHomeWithoutNumLock", Qt::Key_Home, Qt::KeypadModifier, "", 0x24, {}, ""},
        // Qt counts a modifier key as held in the event of its own press.
        KeyCase{"ShiftAlone", Qt::Key_Shift, None, "", 0x10, {ssShift}, ""},
        KeyCase{"CtrlAlone", Qt::Key_Control, None, "", 0x11, {ssCtrl}, ""},
        KeyCase{"AltAlone", Qt::Key_Alt, None, "", 0x12, {ssAlt}, ""},
        KeyCase{"ConvertKey", Qt::Key_Henkan, None, "", 0x1C, {}, ""},
        KeyCase{"CtrlA", Qt::Key_A, Ctrl, "", 0x41, {ssCtrl}, "\x01"},
        KeyCase{"CtrlC", Qt::Key_C, Ctrl, "", 0x43, {ssCtrl}, "\x03"},
        KeyCase{"CtrlShiftC", Qt::Key_C, Ctrl | Shift, "", 0x43, {ssShift, ssCtrl}, "\x03"},
        KeyCase{"CtrlV", Qt::Key_V, Ctrl, "", 0x56, {ssCtrl}, "\x16"},
        KeyCase{"CtrlX", Qt::Key_X, Ctrl, "", 0x58, {ssCtrl}, "\x18"},
        KeyCase{"CtrlDigitTypesNothing", Qt::Key_5, Ctrl, "5", 0x35, {ssCtrl}, ""},
        KeyCase{"AltLetterIsAccessKey", Qt::Key_G, Alt, "g", 0x47, {ssAlt}, ""},
        KeyCase{"Backspace", Qt::Key_Backspace, None, "\b", 0x08, {}, "\x08"},
        KeyCase{"Enter", Qt::Key_Return, None, "\r", 0x0D, {}, "\r"},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 0x0D, {}, "\r"},
        KeyCase{"Escape", Qt::Key_Escape, None, "\x1b", 0x1B, {}, "\x1b"},
        KeyCase{"TabTypesNothing", Qt::Key_Tab, None, "\t", 0x09, {}, ""},
        KeyCase{"ShiftLeft", Qt::Key_Left, Shift, "", 0x25, {ssShift}, ""},
        KeyCase{"Home", Qt::Key_Home, None, "", 0x24, {}, ""},
        KeyCase{"PageDown", Qt::Key_PageDown, None, "", 0x22, {}, ""},
        KeyCase{"Delete", Qt::Key_Delete, None, "\x7f", 0x2E, {}, ""},
        KeyCase{"Menu", Qt::Key_Menu, None, "", 0x5D, {}, ""},
        KeyCase{"ShiftF10", Qt::Key_F10, Shift, "", 0x79, {ssShift}, ""},
        KeyCase{"FullWidthDigit", Qt::Key_unknown, None, "５", 0, {}, "\x82\x54"},
        KeyCase{"LetterWithoutCodePage932Form", Qt::Key_unknown, None, "é", 0, {}, "?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftStateTest, IncludesMouseButtonsAndComparesWholeSets) {
    const TShiftState state = ShiftStateOf(Qt::ShiftModifier, Qt::LeftButton);
    EXPECT_TRUE(state.Contains(ssLeft));
    // Keys() leaves out the mouse button, so the set compares equal to Shift alone although ssLeft
    // is in it.
    EXPECT_EQ(state.Keys(), TShiftState{ssShift});
    EXPECT_NE(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier), TShiftState{ssCtrl});
}

} // namespace
