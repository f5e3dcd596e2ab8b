#include "numedit/SaNumEdit.h"

#include "platform/DeferredException.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

// Mouse and focus: clicks, double clicks and drags, entering and leaving.

void TSaNumEdit::mousePressEvent(QMouseEvent* event) {
    // Any button, on the border too, focuses the control.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    MouseDown(event->button(), ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

// An error of the double-click handler ends the double click, its mouse-down
// included.
void TSaNumEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    CallWithErrorDeferred([this, event, p] {
        if (event->button() == Qt::LeftButton)
            DblClick();
        MouseDown(event->button(), ShiftStateOf(event->modifiers(), event->buttons()), p.x(),
                  p.y());
    });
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
        if (QApplication::activeWindow() != nullptr)
            setFocus(Qt::MouseFocusReason);
        Deselect();
    }
    FDblClicked = false;
}

void TSaNumEdit::MouseMove(TShiftState Shift, int X, int) {
    if (Shift.Contains(ssLeft) && FNumberRect.Left <= X && X <= FNumberRect.Right)
        SelectAll();
}

// Entering and leaving count only for focus moves within the window: while
// the window is inactive, or the control's own menu or a message box is
// open, the control stays entered and keeps its selection and its text.
void TSaNumEdit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    CreateEditCaret();
    UpdateCaret();
    if (!FEntered)
        Enter();
}

void TSaNumEdit::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    DestroyEditCaret();
    const Qt::FocusReason reason = event->reason();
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
// leave processing as it would end any handler. The key, mouse, input-method
// and menu entries put their handlers behind the same boundary.
void TSaNumEdit::Enter() {
    FEntered = true;
    CallWithErrorDeferred([this] { DoEnter(); });
}

void TSaNumEdit::Leave() {
    FEntered = false;
    CallWithErrorDeferred([this] { DoExit(); });
}

void TSaNumEdit::DoEnter() {
    if (OnEnter)
        OnEnter(*this);
    if (FAutoSelect)
        SelectAll();
}

void TSaNumEdit::DoExit() {
    if (OnExit)
        OnExit(*this);
    if (FEditText == "-" && !FOptions.Contains(eoMinusOnly))
        Commit("");
    if (FHideSelection)
        Deselect();
}
