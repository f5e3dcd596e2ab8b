/*
 * Selects, copies, cuts and pastes the number as a whole. FSelLength is the state the operations
 * share: zero means no selection, and the code tests only whether it is non-zero. Cut and the
 * built-in paste change the text first and call OnChange last, so the owner sees the finished
 * result. The context menu enables its items from the same state and runs the same methods as the
 * keys.
 */
#include "numedit/SaNumEdit.h"

#include "platform/ClipboardText.h"
#include "platform/DeferredException.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

// The all-or-nothing selection, the clipboard and the context menu.

void TSaNumEdit::SelectAll() {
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
    SetClipboardText(FImageCopy ? FDisplayText : FEditText);
}

void TSaNumEdit::CutToClipboard() {
    if (FSelLength == 0)
        return;
    CopyToClipboard();
    ClearText();
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::PasteFromClipboard() {
    if (!ClipboardHasText())
        return;
    const std::string pasted = ClipboardText();
    if (OnPasteText) {
        const std::string before = FEditText;
        // Starts as true because a throwing handler never assigns it.
        bool taken = true; // an owner's error takes the text too: nothing is pasted
        CallWithErrorDeferred([&] { taken = OnPasteText(*this, pasted); });
        if (taken) {
            RecordChangeFrom(before);
            return;
        }
    }
    SaveUndo();
    // A selection is replaced; otherwise the clipboard text goes at the end, so "12" with "34"
    // pasted is normalised as "1234".
    Commit(TrimLeadingZeros(NormalizeText(FSelLength != 0 ? pasted : FEditText + pasted)));
    Deselect();
    if (OnChange)
        OnChange(*this);
}

void TSaNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    OpenPopupMenu(event->reason() == QContextMenuEvent::Keyboard ? CaretPopupPoint()
                                                                 : event->globalPos());
}

QPoint TSaNumEdit::CaretPopupPoint() const {
    // The caret position excludes the border: caret (40, 2), border 1 and text height 16 give (41,
    // 19), just below the caret.
    return mapToGlobal(
        QPoint(FCaretPos.X + BorderWidth(), FCaretPos.Y + BorderWidth() + FTextHeight));
}

void TSaNumEdit::OpenPopupMenu(const QPoint& GlobalPos) {
    if (FPopupMenu != nullptr)
        FPopupMenu->popup(GlobalPos);
}

void TSaNumEdit::EditMenuPopup(QObject*) {
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Read after setFocus, because entering the field selects everything when FAutoSelect is set.
    const bool selected = FSelLength != 0;
    FEditMenuItems[mtUndo]->setEnabled(FCanUndo && !FReadOnly);
    FEditMenuItems[mtCut]->setEnabled(selected && !FReadOnly);
    FEditMenuItems[mtCopy]->setEnabled(selected);
    FEditMenuItems[mtPaste]->setEnabled(ClipboardHasText() && !FReadOnly);
    FEditMenuItems[mtDelete]->setEnabled(selected && !FReadOnly);
    FEditMenuItems[mtSelectAll]->setEnabled(!selected && !FEditText.empty());
}

void TSaNumEdit::EditMenuClick(QObject* Sender) {
    const auto* item = qobject_cast<const QAction*>(Sender);
    if (item == nullptr)
        return;
    // Each action's data holds its mt constant, the same value that indexes FEditMenuItems.
    switch (item->data().toInt()) {
    case mtUndo:
        Undo();
        break;
    case mtCut:
        CutToClipboard();
        break;
    case mtCopy:
        CopyToClipboard();
        break;
    case mtPaste:
        PasteFromClipboard();
        break;
    case mtDelete:
        ClearText();
        break;
    case mtSelectAll:
        SelectAll();
        break;
    default:
        break;
    }
}
