/*
 * Translates Qt key events into Windows virtual-key codes, sets of held modifiers and buttons, and
 * code page 932 bytes. VirtualKeyOf asks the keypad table first, then handles the digit, letter
 * and function key ranges by arithmetic, and last asks the character and command tables, where 0
 * means "not mine". KeyPressChars reads the same event independently and returns an empty string
 * when nothing is typed. No state is kept between calls.
 */
#include "platform/Keys.h"

#include "platform/Cp932.h"

#include <QKeyEvent>

// Other modifiers, such as Meta and Qt's keypad flag, have no member in the set and are dropped,
// so they cannot upset a comparison of whole sets.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    if (modifiers & Qt::ShiftModifier)
        state.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        state.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        state.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        state.Include(ssLeft);
    if (buttons & Qt::RightButton)
        state.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        state.Include(ssMiddle);
    return state;
}

namespace {

// The keypad's keys while they type digits and signs.
TVirtualKey KeypadKeyOf(int key) {
    // Both code ranges are consecutive: Key_7 gives 0x60 + 7 = 0x67.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<TVirtualKey>(VK_NUMPAD0 + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: // the decimal key where the comma is the separator
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        // 0 sends VirtualKeyOf on to the later tables, so the keypad's Enter still becomes
        // VK_RETURN and its arrows the arrow codes.
        return 0;
    }
}

// The keys of the characters other than letters and digits, and of the
// digit row with Shift, as they lie on the Japanese keyboard.
TVirtualKey CharacterKeyOf(int key) {
    switch (key) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_QuoteDbl:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_Ampersand:
        return '6';
    case Qt::Key_Apostrophe:
        return '7';
    case Qt::Key_ParenLeft:
        return '8';
    case Qt::Key_ParenRight:
        return '9';
    case Qt::Key_Colon:
    // Only the main keyboard's "*" and "+" arrive here; with the keypad flag they have already
    // become VK_MULTIPLY and VK_ADD.
    case Qt::Key_Asterisk:
        return VK_OEM_1;
    case Qt::Key_Semicolon:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Equal:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_yen:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_AsciiCircum:
    case Qt::Key_AsciiTilde:
        return VK_OEM_7;
    case Qt::Key_Backslash:
    case Qt::Key_Underscore:
        return VK_OEM_102;
    default:
        return 0;
    }
}

// The keys that type no character, modifiers and the input method's keys
// included.
TVirtualKey CommandKeyOf(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab. Both give VK_TAB, and the direction has to be read from
    // the shift state.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
    // The Japanese keyboard has Eisu and Caps Lock on one key.
    case Qt::Key_Eisu_toggle:
        return VK_CAPITAL;
    case Qt::Key_Hiragana_Katakana:
        return VK_KANA;
    case Qt::Key_Zenkaku_Hankaku:
        return VK_KANJI;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Henkan:
        return VK_CONVERT;
    case Qt::Key_Muhenkan:
        return VK_NONCONVERT;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    default:
        return 0;
    }
}

} // namespace

TVirtualKey VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Qt gives keypad digits the same key codes as the digit row, so the flag must be tested
    // before the ranges below: keypad 5 is 0x65, but would come out as '5' (0x35).
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const TVirtualKey keypad = KeypadKeyOf(key))
            return keypad;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<TVirtualKey>(key); // Qt uses the same codes here
    // F10 gives 0x70 + 9 = 0x79, which is VK_F10.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<TVirtualKey>(VK_F1 + (key - Qt::Key_F1));
    if (const TVirtualKey character = CharacterKeyOf(key))
        return character;
    return CommandKeyOf(key);
}

std::string KeyPressChars(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Ctrl and Alt together go on to the text below, because AltGr can arrive as that pair and
    // does type characters.
    if (alt && !ctrl)
        return {};
    const int key = event.key();
    // Computed from the key code, so it does not depend on the text the platform supplies: Ctrl+C
    // gives 3, with or without Shift.
    if (ctrl && !alt && key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::string(1, static_cast<char>(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_Backspace:
        // These keys are answered before the text is looked at, since the filter below would
        // discard their control characters.
        return ctrl ? "\x7F" : "\x08";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ctrl ? "\x0A" : "\x0D";
    case Qt::Key_Escape:
        return "\x1B";
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return {};
    default:
        break;
    }
    // Ctrl with a key not handled above, such as a digit, types nothing even if the event carries
    // text.
    if (ctrl && !alt)
        return {};
    const QString text = event.text();
    // One control character discards the whole text; this covers keys such as Delete, whose text
    // may be 0x7F.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    // The result counts bytes, not characters: a kanji gives two.
    return ToCp932Substituting(text);
}
