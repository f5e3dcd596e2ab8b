#include "numedit/SaNumEdit.h"

#include "platform/Cp932.h"
#include "platform/Cp932LeadByte.h"
#include "platform/DeferredException.h"
#include "platform/DialogKeys.h"
#include "platform/FocusMove.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <cstdint>
#include <optional>

// Keys, typed characters and the input method.

namespace {

constexpr TShiftState NoShift{};
constexpr TShiftState ShiftOnly{ssShift};
constexpr TShiftState CtrlOnly{ssCtrl};

bool IsContextMenuKey(TVirtualKey key, TShiftState shift) {
    return (key == VK_APPS && shift == NoShift) || (key == VK_F10 && shift == ShiftOnly);
}

enum class TKeyAction : std::uint8_t {
    SelectAll,
    Copy,
    Deselect,
    FocusPrevious,
    FocusNext,
    // The actions from here on change the number.
    Paste,
    Cut,
    Undo,
    DeleteChar,
};

struct TKeyRow {
    TShiftState Shift;
    TVirtualKey Key;
    TKeyAction Action;
};

// The control's key table: the held modifiers must match exactly.
constexpr TKeyRow KeyTable[] = {
    {ShiftOnly, VK_LEFT, TKeyAction::SelectAll}, {ShiftOnly, VK_RIGHT, TKeyAction::SelectAll},
    {CtrlOnly, 'A', TKeyAction::SelectAll},      {CtrlOnly, 'C', TKeyAction::Copy},
    {NoShift, VK_PRIOR, TKeyAction::Deselect},   {NoShift, VK_NEXT, TKeyAction::Deselect},
    {NoShift, VK_END, TKeyAction::Deselect},     {NoShift, VK_HOME, TKeyAction::Deselect},
    {NoShift, VK_LEFT, TKeyAction::Deselect},    {NoShift, VK_RIGHT, TKeyAction::Deselect},
    {NoShift, VK_UP, TKeyAction::FocusPrevious}, {NoShift, VK_DOWN, TKeyAction::FocusNext},
    {CtrlOnly, 'V', TKeyAction::Paste},          {CtrlOnly, 'X', TKeyAction::Cut},
    {NoShift, VK_BACK, TKeyAction::DeleteChar},  {NoShift, VK_DELETE, TKeyAction::DeleteChar},
    {CtrlOnly, 'Z', TKeyAction::Undo},
};

// What the key step does with a key; nothing for a key it leaves alone, and
// a read-only field leaves alone every key that would change the number.
std::optional<TKeyAction> KeyActionOf(TVirtualKey key, TShiftState shift, bool readOnly) {
    for (const TKeyRow& row : KeyTable) {
        if (row.Key != key || row.Shift != shift)
            continue;
        if (readOnly && row.Action >= TKeyAction::Paste)
            return std::nullopt;
        return row.Action;
    }
    return std::nullopt;
}

} // namespace

bool TSaNumEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Window shortcuts must not take the keys the control acts on.
        auto* key = static_cast<QKeyEvent*>(event);
        const TShiftState shift = ShiftStateOf(key->modifiers());
        const std::string chars = KeyPressChars(*key);
        // Printable characters; Enter and Escape only while the control
        // wants all keys.
        const bool typesText =
            !shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && !chars.empty() &&
            (static_cast<unsigned char>(chars.front()) >= 0x20 || FEnterFocusMove);
        if (KeyActionOf(VirtualKeyOf(*key), shift, FReadOnly) || typesText) {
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
    // A key whose handler failed counts as taken.
    bool handled = true;
    CallWithErrorDeferred([this, event, &handled] { handled = HandleKey(*event); });
    event->setAccepted(handled);
}

bool TSaNumEdit::HandleKey(const QKeyEvent& Event) {
    TVirtualKey key = VirtualKeyOf(Event);
    bool handled = false;
    if (key != 0) {
        const TShiftState shift = ShiftStateOf(Event.modifiers());
        KeyDown(key, shift);
        handled = key == 0;
        // Unless the control took them, these keys open the context menu at
        // the caret, as the desktop does for any control with one.
        if (key != 0 && IsContextMenuKey(key, shift)) {
            OpenPopupMenu(CaretPopupPoint());
            handled = true;
        }
    }
    const std::string chars = KeyPressChars(Event);
    if (!chars.empty())
        handled = TypeCharacters(chars) || handled;
    return handled;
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
    const std::string characters = ToCp932Substituting(event->commitString());
    CallWithErrorDeferred([this, &characters] { TypeCharacters(characters); });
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
    const std::optional<TKeyAction> action = KeyActionOf(Key, Shift.Keys(), FReadOnly);
    if (!action)
        return;
    switch (*action) {
    case TKeyAction::SelectAll:
        SelectAll();
        break;
    case TKeyAction::Copy:
        CopyToClipboard();
        break;
    case TKeyAction::Deselect:
        Deselect();
        break;
    case TKeyAction::FocusPrevious:
    case TKeyAction::FocusNext: {
        Deselect();
        const bool up = *action == TKeyAction::FocusPrevious;
        if (FArrowFocusMove && FOptions.Contains(up ? eoArrowUp : eoArrowDown))
            PostFocusMove(*this, up);
        break;
    }
    case TKeyAction::Paste:
        PasteFromClipboard();
        break;
    case TKeyAction::Cut:
        CutToClipboard();
        break;
    case TKeyAction::Undo:
        Undo();
        break;
    case TKeyAction::DeleteChar:
        DeleteChar();
        break;
    }
    Key = 0;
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
    case '\x18':
    case '\x1a': // the key step has acted on these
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
