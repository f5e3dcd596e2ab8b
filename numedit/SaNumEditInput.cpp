/*
 * Turns Qt events into the control's own key, character, mouse and focus steps, which then edit
 * the number or change the selection. A key press goes through KeyDown first and then, if it
 * yields characters, through TypeCharacters to KeyPress; both steps take the key by reference and
 * set it to zero to say it was taken. Input method text is converted to code page 932 and sent on
 * one character at a time. The selection is all or nothing, held in FSelLength, and FEntered
 * remembers whether the field counts as entered, apart from whether it has the focus at this
 * moment.
 */
#include "ClipboardText.h"
#include "Cp932.h"
#include "DeferredException.h"
#include "DialogKeys.h"
#include "ErrorBeep.h"
#include "FocusMove.h"
#include "SaNumEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

// Keys, characters, the input method, mouse, focus, selection, clipboard and
// the context menu.

namespace {

constexpr TShiftState NoShift{};
constexpr TShiftState ShiftOnly{ssShift};
constexpr TShiftState CtrlOnly{ssCtrl};

// These are code page 932 codes with the lead byte high. The ten digits are contiguous, so one
// range test and one subtraction cover them.
constexpr unsigned FullWidthZero = 0x824F;
constexpr unsigned FullWidthNine = 0x8258;
constexpr unsigned FullWidthMinus = 0x817C;
constexpr unsigned FullWidthFullStop = 0x8144;

bool IsContextMenuKey(TVirtualKey key, TShiftState shift) {
    return (key == VK_APPS && shift == NoShift) || (key == VK_F10 && shift == ShiftOnly);
}

// The keys the control's own tables act on; window shortcuts must not take
// them while the control has the focus.
bool IsEditKey(TVirtualKey key, TShiftState shift) {
    // The modifier set must match exactly, so Ctrl+Shift+A is not an edit key although Ctrl+A is.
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
        // Characters typed with Alt or Ctrl held do not count as text, which leaves such
        // combinations to the window's shortcuts unless IsEditKey claims them.
        const bool typesText =
            !shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && !KeyPressChars(*key).empty();
        if (IsEditKey(VirtualKeyOf(*key), shift) || typesText) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // triggering a shortcut.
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

void TSaNumEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

void TSaNumEdit::keyPressEvent(QKeyEvent* event) {
    // The window gets the first say, judged by the key wishes the control reports for
    // WM_GETDLGCODE. An ignored event travels on to the parent widget.
    if (WindowTakesKey(*this, *event, static_cast<int>(Perform(WM_GETDLGCODE, 0, 0)))) {
        event->ignore();
        return;
    }
    TVirtualKey key = VirtualKeyOf(*event);
    bool handled = false;
    if (key != 0) {
        const TShiftState shift = ShiftStateOf(event->modifiers());
        // KeyDown may change or zero the local key, so the tests below see what is left after the
        // owner's handler and the control have had it.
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
    // This step runs even when KeyDown took the key. A control character that follows, such as
    // '\x01' for Ctrl+A, is swallowed by KeyPress and does nothing twice.
    const std::string chars = KeyPressChars(*event);
    if (!chars.empty())
        handled = TypeCharacters(chars) || handled;
    event->setAccepted(handled);
}

// Returns true only if KeyPress zeroed each byte handed to it directly; double-byte characters do
// not affect the result.
bool TSaNumEdit::TypeCharacters(const std::string& Bytes) {
    bool consumed = true;
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(Bytes[i]);
        // A lead byte at the very end has no trail byte to pair with, so it falls through and is
        // handled as a single character.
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
    // Only the low 16 bits carry the character. A full-width one is 0x8250, and 0x8250 - 0x821F =
    // 0x31, which is '1'.
    const unsigned code = Code & 0xFFFF;
    if (code >= FullWidthZero && code <= FullWidthNine)
        Code = code - 0x821F;
    else if (code == FullWidthMinus)
        Code = '-';
    else if (code == FullWidthFullStop)
        Code = '.';
    // As the default handling does, the character becomes an ordinary typed
    // character; any other double-byte character arrives as its lead byte,
    // which no rule accepts.
    const unsigned character = Code & 0xFFFF;
    // A code above 0xFF is cut to its high byte: 0x82A0 becomes 0x82, which KeyPress refuses as
    // neither digit, sign nor point.
    char key = static_cast<char>(character > 0xFF ? character >> 8 : character);
    KeyPress(key);
}

void TSaNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    for (qsizetype i = 0; i < commit.size(); ++i) {
        // A surrogate pair is two UTF-16 units but one character, so both are converted together
        // and the low half is skipped afterwards.
        const qsizetype length = commit.at(i).isHighSurrogate() && i + 1 < commit.size() ? 2 : 1;
        std::string bytes = ToCp932(commit.mid(i, length));
        i += length - 1;
        // A character code page 932 has not arrives as "?", as the system
        // hands such characters to a program that works in that code page.
        if (bytes.empty())
            bytes = std::string(1, '?');
        const auto lead = static_cast<unsigned char>(bytes[0]);
        // Two bytes are packed as lead * 256 + trail, the same form TypeCharacters sends; a single
        // byte is passed as it is.
        Perform(WM_IME_CHAR,
                bytes.size() == 2 ? lead * 256u + static_cast<unsigned char>(bytes[1]) : lead, 0);
    }
    event->accept();
}

QVariant TSaNumEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return FImeMode != imDisable;
    case Qt::ImCursorRectangle: {
        const TPoint caret = CaretPoint();
        // The caret point is measured from inside the border, while Qt expects widget coordinates,
        // hence the added border width.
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
    // The order of the branches matters: selecting, copying and moving the focus come before the
    // FReadOnly test and so work in a read-only field, while the editing keys after it are left
    // untaken there.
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
        // Moving needs both the general switch and the option for that direction. The key is taken
        // either way, so an arrow without a move still only deselects.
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

// On return, '\0' means the character was taken. The owner's handler runs first and can replace
// the character or suppress it by zeroing it.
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
        // If the focus move cannot be posted, Key stays '\r' and the caller sees Enter as not
        // handled.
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

void TSaNumEdit::SelectAll() {
    // The length is that of the display text, not of FEditText, so it goes stale when the display
    // text changes.
    FSelLength = static_cast<int>(FDisplayText.size());
    update();
}

void TSaNumEdit::Deselect() {
    FSelLength = 0;
    update();
}

void TSaNumEdit::CopyToClipboard() {
    if (FSelLength == 0)
        return;
    // FImageCopy chooses the text as displayed; otherwise the plain edit text is copied.
    SetClipboardText(FImageCopy ? FDisplayText : FEditText);
}

void TSaNumEdit::CutToClipboard() {
    if (FSelLength == 0)
        return;
    // The copy must precede ClearText, which takes away what is to be copied.
    CopyToClipboard();
    ClearText();
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::PasteFromClipboard() {
    if (!ClipboardHasText())
        return;
    const std::string pasted = ClipboardText();
    // Undo has to be saved while FEditText still holds the number from before the paste.
    SaveUndo();
    // A selection means the whole number is replaced. Otherwise the text is appended before
    // normalising, so "1" with a pasted "23" is normalised as "123".
    FEditText = TrimLeadingZeros(NormalizeText(FSelLength != 0 ? pasted : FEditText + pasted));
    FDisplayText = MakeDisplayText(FEditText);
    // The selection length belonged to the old display text, so it is reset once the new one is in
    // place.
    Deselect();
    update();
    UpdateCaret();
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::mousePressEvent(QMouseEvent* event) {
    // Any button, on the border too, focuses the control.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Mouse handlers work in coordinates from inside the border: with a border of 2, a click at
    // (5, 5) is passed on as (3, 3).
    const QPoint p = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    MouseDown(event->button(), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSaNumEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DblClick();
    const QPoint p = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    // This must follow DblClick, whose flag stops MouseDown from dropping the selection just made.
    MouseDown(event->button(), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSaNumEdit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TSaNumEdit::DblClick() {
    SelectAll();
    if (OnDblClick)
        OnDblClick(*this);
    FDblClicked = true;
}

// The mouse-down of a double click keeps the selection the double click made.
void TSaNumEdit::MouseDown(Qt::MouseButton Button, TShiftState, int, int) {
    if (!FDblClicked && Button == Qt::LeftButton) {
        // The focus is requested only while some window of the application is active.
        if (QApplication::activeWindow() != nullptr)
            setFocus(Qt::MouseFocusReason);
        Deselect();
    }
    // The flag covers one mouse-down only, so the next single click deselects again.
    FDblClicked = false;
}

void TSaNumEdit::MouseMove(TShiftState Shift, int X, int) {
    // Dragging with the left button over the number selects all of it. Only the horizontal
    // position is tested, and both edges count as inside.
    if (Shift.Contains(ssLeft) && FNumberRect.Left <= X && X <= FNumberRect.Right)
        SelectAll();
}

void TSaNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    const TPoint caret = FCaretPos;
    // A menu asked for by keyboard opens just below the caret, one text height down; otherwise it
    // opens where the event occurred.
    const QPoint at =
        event->reason() == QContextMenuEvent::Keyboard
            ? mapToGlobal(QPoint(caret.X + BorderWidth(), caret.Y + BorderWidth() + FTextHeight))
            : event->globalPos();
    OpenPopupMenu(at);
}

void TSaNumEdit::OpenPopupMenu(const QPoint& GlobalPos) {
    if (FPopupMenu != nullptr)
        FPopupMenu->popup(GlobalPos);
}

void TSaNumEdit::EditMenuPopup(QObject*) {
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    const bool selected = FSelLength != 0;
    // The indexes are the same numbers EditMenuClick switches on, so reordering the items means
    // changing both.
    FEditMenuItems[0]->setEnabled(FCanUndo && !FReadOnly);
    FEditMenuItems[2]->setEnabled(selected && !FReadOnly);
    FEditMenuItems[3]->setEnabled(selected);
    FEditMenuItems[4]->setEnabled(ClipboardHasText() && !FReadOnly);
    FEditMenuItems[5]->setEnabled(selected && !FReadOnly);
    FEditMenuItems[7]->setEnabled(!selected && !FEditText.empty());
}

void TSaNumEdit::EditMenuClick(QObject* Sender) {
    const auto* item = qobject_cast<const QAction*>(Sender);
    if (item == nullptr)
        return;
    // The command comes from the action's data, not its position or caption; a number without a
    // case does nothing.
    switch (item->data().toInt()) {
    case 0:
        Undo();
        break;
    case 2:
        CutToClipboard();
        break;
    case 3:
        CopyToClipboard();
        break;
    case 4:
        PasteFromClipboard();
        break;
    case 5:
        ClearText();
        break;
    case 7:
        SelectAll();
        break;
    default:
        break;
    }
}

// Entering and leaving count only for focus moves within the window: while
// the window is inactive, or the control's own menu or a message box is
// open, the control stays entered and keeps its selection and its text.
void TSaNumEdit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    CreateEditCaret();
    UpdateCaret();
    // When the focus returns after a menu or an inactive window, FEntered is still true, so
    // OnEnter does not fire again.
    if (!FEntered)
        Enter();
}

void TSaNumEdit::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    DestroyEditCaret();
    const Qt::FocusReason reason = event->reason();
    // Returning here leaves FEntered set, although the caret is already destroyed and is created
    // anew in focusInEvent.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return;
    Leave();
}

void TSaNumEdit::WindowFocusChanged(QWidget* Now) {
    // The focus went to another control of this window while the window was
    // inactive: that too is leaving.
    if (FEntered && Now != nullptr && Now != this && Now->window() == window() && !hasFocus())
        Leave();
}

// The enter and exit handlers run in the middle of the focus change; an error
// they raise is reported once the change is complete, and ends the enter or
// leave processing as it would end any handler.
void TSaNumEdit::Enter() {
    // Set before the handler runs, so the field counts as entered even if OnEnter throws.
    FEntered = true;
    try {
        DoEnter();
    } catch (...) {
        RethrowLater(std::current_exception());
    }
}

void TSaNumEdit::Leave() {
    // Cleared first for the same reason: a throwing OnExit must not leave the field marked as
    // entered.
    FEntered = false;
    try {
        DoExit();
    } catch (...) {
        RethrowLater(std::current_exception());
    }
}

void TSaNumEdit::DoEnter() {
    if (OnEnter)
        OnEnter(*this);
    // Skipped when OnEnter throws, since the exception leaves DoEnter at once.
    if (FAutoSelect)
        SelectAll();
}

void TSaNumEdit::DoExit() {
    if (OnExit)
        OnExit(*this);
    // A lone minus sign is not a number, so it is cleared on leaving unless eoMinusOnly permits
    // it. OnExit has already run by then and still sees "-".
    if (FEditText == "-" && !FOptions.Contains(eoMinusOnly)) {
        FEditText.clear();
        FDisplayText = MakeDisplayText(FEditText);
        update();
    }
    if (FHideSelection)
        Deselect();
}
