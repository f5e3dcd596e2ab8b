#include "numedit/SaNumEdit.h"

#include "platform/Cp932.h"
#include "platform/DialogKeys.h"
#include "platform/FocusMove.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

// Keys, typed characters and the input method.

namespace {

constexpr TShiftState NoShift{};
constexpr TShiftState ShiftOnly{ssShift};
constexpr TShiftState CtrlOnly{ssCtrl};

bool IsContextMenuKey(TVirtualKey key, TShiftState shift) {
    return (key == VK_APPS && shift == NoShift) || (key == VK_F10 && shift == ShiftOnly);
}

// The keys the control's own tables act on; window shortcuts must not take
// them while the control has the focus.
bool IsEditKey(TVirtualKey key, TShiftState shift) {
    if (shift == ShiftOnly)
        return key == VK_LEFT || key == VK_RIGHT;
    if (shift == CtrlOnly)
        return key == 'A' || key == 'C' || key == 'V' || key == 'X';
    if (shift == NoShift) {
        switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_BACK:
        case VK_DELETE:
            return true;
        default:
            return false;
        }
    }
    return false;
}

} // namespace

bool TSaNumEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        const TShiftState shift = ShiftStateOf(key->modifiers());
        const std::string chars = KeyPressChars(*key);
        // Printable characters; Enter and Escape only while the control
        // wants all keys.
        const bool typesText =
            !shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && !chars.empty() &&
            (static_cast<unsigned char>(chars.front()) >= 0x20 || FEnterFocusMove);
        if (IsEditKey(VirtualKeyOf(*key), shift) || typesText) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::ParentChange:
        ParentChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TSaNumEdit::keyPressEvent(QKeyEvent* event) {
    if (WindowTakesKey(*this, *event, static_cast<int>(Perform(WM_GETDLGCODE, 0, 0)))) {
        event->ignore();
        return;
    }
    TVirtualKey key = VirtualKeyOf(*event);
    bool handled = false;
    if (key != 0) {
        const TShiftState shift = ShiftStateOf(event->modifiers());
        KeyDown(key, shift);
        handled = key == 0;
        // Unless the control took them, these keys open the context menu at
        // the caret, as the desktop does for any control with one.
        if (key != 0 && IsContextMenuKey(key, shift)) {
            OpenPopupMenu(mapToGlobal(
                QPoint(FCaretPos.X + BorderWidth(), FCaretPos.Y + BorderWidth() + FTextHeight)));
            handled = true;
        }
    }
    const std::string chars = KeyPressChars(*event);
    if (!chars.empty())
        handled = TypeCharacters(chars) || handled;
    event->setAccepted(handled);
}

bool TSaNumEdit::TypeCharacters(const std::string& Bytes) {
    bool consumed = true;
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Bytes[i]);
        if (IsCp932LeadByte(byte) && i + 1 < Bytes.size()) {
            const auto trail = static_cast<unsigned char>(Bytes[++i]);
            Perform(WM_IME_CHAR, byte * 256u + trail, 0);
            continue;
        }
        char key = static_cast<char>(byte);
        KeyPress(key);
        consumed = consumed && key == '\0';
    }
    return consumed;
}

void TSaNumEdit::WMImeChar(std::uintptr_t& Code) {
    if (const char ascii = NumEditText::AsciiOfFullWidth(Code & 0xFFFF))
        Code = static_cast<unsigned char>(ascii);
    // As the default handling does, the character becomes an ordinary typed
    // character; any other double-byte character arrives as its lead byte,
    // which no rule accepts.
    const unsigned character = Code & 0xFFFF;
    char key = static_cast<char>(character > 0xFF ? character >> 8 : character);
    KeyPress(key);
}

void TSaNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    TypeCharacters(ToCp932Substituting(event->commitString()));
    event->accept();
}

QVariant TSaNumEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return FImeMode != imDisable;
    case Qt::ImCursorRectangle: {
        const TPoint caret = CaretPoint();
        return QRect(caret.X + BorderWidth(), caret.Y + BorderWidth(), FCaretWidth, FTextHeight);
    }
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhPreferNumbers);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TSaNumEdit::KeyDown(TVirtualKey& Key, TShiftState Shift) {
    if (OnKeyDown)
        OnKeyDown(*this, Key, Shift);
    const TShiftState keys = Shift.Keys();
    if (keys == ShiftOnly && (Key == VK_LEFT || Key == VK_RIGHT)) {
        SelectAll();
        Key = 0;
    } else if (keys == CtrlOnly && Key == 'A') {
        SelectAll();
        Key = 0;
    } else if (keys == CtrlOnly && Key == 'C') {
        CopyToClipboard();
        Key = 0;
    } else if (keys == NoShift && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END ||
                                   Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT)) {
        Deselect();
        Key = 0;
    } else if (keys == NoShift && (Key == VK_UP || Key == VK_DOWN)) {
        Deselect();
        const bool up = Key == VK_UP;
        if (FArrowFocusMove && FOptions.Contains(up ? eoArrowUp : eoArrowDown))
            PostFocusMove(*this, up);
        Key = 0;
    } else if (FReadOnly) {
        return;
    } else if (keys == CtrlOnly && Key == 'V') {
        PasteFromClipboard();
        Key = 0;
    } else if (keys == CtrlOnly && Key == 'X') {
        CutToClipboard();
        Key = 0;
    } else if (keys == NoShift && (Key == VK_BACK || Key == VK_DELETE)) {
        DeleteChar();
        Key = 0;
    }
}

void TSaNumEdit::KeyPress(char& Key) {
    if (OnKeyPress)
        OnKeyPress(*this, Key);
    if (FReadOnly) {
        Key = '\0';
        return;
    }
    switch (Key) {
    case '\0': // taken by the owner's handler
        return;
    case '\x01':
    case '\x03':
    case '\x08':
    case '\x16':
    case '\x18': // the key step has acted on these
        Key = '\0';
        return;
    case '\r':
        if (!FEnterFocusMove)
            Refuse(Key);
        else if (PostFocusMove(*this, false))
            Key = '\0';
        return;
    case '-':
        InputMinus(Key);
        return;
    case '.':
        InputPoint(Key);
        return;
    default:
        if (Key >= '0' && Key <= '9')
            InputDigit(Key);
        else
            Refuse(Key);
        return;
    }
}
