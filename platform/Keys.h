#pragma once

#include <Qt>
#include <cstdint>
#include <initializer_list>
#include <string>

class QKeyEvent;

// Keys as the numeric field's key tables name them: a virtual-key code and
// the exact set of held modifiers, then the character the key types.

using TVirtualKey = std::uint16_t;

inline constexpr TVirtualKey VK_BACK = 0x08;
inline constexpr TVirtualKey VK_TAB = 0x09;
inline constexpr TVirtualKey VK_CLEAR = 0x0C;
inline constexpr TVirtualKey VK_RETURN = 0x0D;
inline constexpr TVirtualKey VK_SHIFT = 0x10;
inline constexpr TVirtualKey VK_CONTROL = 0x11;
inline constexpr TVirtualKey VK_MENU = 0x12; // Alt
inline constexpr TVirtualKey VK_PAUSE = 0x13;
inline constexpr TVirtualKey VK_CAPITAL = 0x14;
inline constexpr TVirtualKey VK_KANA = 0x15;
inline constexpr TVirtualKey VK_KANJI = 0x19;
inline constexpr TVirtualKey VK_ESCAPE = 0x1B;
inline constexpr TVirtualKey VK_CONVERT = 0x1C;
inline constexpr TVirtualKey VK_NONCONVERT = 0x1D;
inline constexpr TVirtualKey VK_SPACE = 0x20;
inline constexpr TVirtualKey VK_PRIOR = 0x21;
inline constexpr TVirtualKey VK_NEXT = 0x22;
inline constexpr TVirtualKey VK_END = 0x23;
inline constexpr TVirtualKey VK_HOME = 0x24;
inline constexpr TVirtualKey VK_LEFT = 0x25;
inline constexpr TVirtualKey VK_UP = 0x26;
inline constexpr TVirtualKey VK_RIGHT = 0x27;
inline constexpr TVirtualKey VK_DOWN = 0x28;
inline constexpr TVirtualKey VK_SNAPSHOT = 0x2C;
inline constexpr TVirtualKey VK_INSERT = 0x2D;
inline constexpr TVirtualKey VK_DELETE = 0x2E;
inline constexpr TVirtualKey VK_HELP = 0x2F;
inline constexpr TVirtualKey VK_LWIN = 0x5B;
inline constexpr TVirtualKey VK_RWIN = 0x5C;
inline constexpr TVirtualKey VK_APPS = 0x5D;
inline constexpr TVirtualKey VK_NUMPAD0 = 0x60; // to VK_NUMPAD9 = 0x69
inline constexpr TVirtualKey VK_MULTIPLY = 0x6A;
inline constexpr TVirtualKey VK_ADD = 0x6B;
inline constexpr TVirtualKey VK_SUBTRACT = 0x6D;
inline constexpr TVirtualKey VK_DECIMAL = 0x6E;
inline constexpr TVirtualKey VK_DIVIDE = 0x6F;
inline constexpr TVirtualKey VK_F1 = 0x70; // to VK_F24 = 0x87
inline constexpr TVirtualKey VK_F10 = 0x79;
inline constexpr TVirtualKey VK_NUMLOCK = 0x90;
inline constexpr TVirtualKey VK_SCROLL = 0x91;
// The character keys outside the letters and digits, named as on the
// Japanese keyboard: the key of ":" and "*", of ";" and "+", and so on.
inline constexpr TVirtualKey VK_OEM_1 = 0xBA;      // : *
inline constexpr TVirtualKey VK_OEM_PLUS = 0xBB;   // ; +
inline constexpr TVirtualKey VK_OEM_COMMA = 0xBC;  // , <
inline constexpr TVirtualKey VK_OEM_MINUS = 0xBD;  // - =
inline constexpr TVirtualKey VK_OEM_PERIOD = 0xBE; // . >
inline constexpr TVirtualKey VK_OEM_2 = 0xBF;      // / ?
inline constexpr TVirtualKey VK_OEM_3 = 0xC0;      // @ `
inline constexpr TVirtualKey VK_OEM_4 = 0xDB;      // [ {
inline constexpr TVirtualKey VK_OEM_5 = 0xDC;      // yen sign or \, |
inline constexpr TVirtualKey VK_OEM_6 = 0xDD;      // ] }
inline constexpr TVirtualKey VK_OEM_7 = 0xDE;      // ^ ~
inline constexpr TVirtualKey VK_OEM_102 = 0xE2;    // \ _

enum TShiftStateFlag : std::uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
};

// The held modifier keys and mouse buttons. Key tables compare whole sets:
// Ctrl+Shift+C is not Ctrl+C.
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftStateFlag> flags) {
        for (TShiftStateFlag flag : flags)
            Include(flag);
    }

    constexpr bool Contains(TShiftStateFlag flag) const { return (FBits & flag) != 0; }
    constexpr void Include(TShiftStateFlag flag) { FBits |= flag; }
    // The keyboard part alone (Shift, Alt, Ctrl), without mouse buttons.
    constexpr TShiftState Keys() const {
        TShiftState keys;
        keys.FBits = FBits & (ssShift | ssAlt | ssCtrl);
        return keys;
    }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    std::uint8_t FBits = 0;
};

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The virtual-key code of the pressed key: every key of the keyboard has
// one, the keypad's keys their own while they type digits and signs, a
// modifier key pressed alone its own too. A character the keyboard gives with
// Shift comes from the key it is on in the Japanese layout ("+" from the key
// of ";", "!" from the key of "1"). 0 only for what comes from no key (the
// input method's text).
TVirtualKey VirtualKeyOf(const QKeyEvent& event);

// The characters the key press types, in code page 932 bytes, as the
// character step of a key sees them: Ctrl with a letter types its control
// character (#1 for A ... #26 for Z), Backspace #8, Enter #13, Escape #27;
// other keys type their text ("?" for a character code page 932 has not).
// Alt without Ctrl types nothing (Alt with a letter is an access key), nor
// do Tab and keys without text.
std::string KeyPressChars(const QKeyEvent& event);
