/*
 * Moves the keyboard focus along a window's tab order, but only once control is back in the event
 * loop. The public function queues the walk on the window, and the walk steps round Qt's circular
 * focus chain until a widget qualifies.
 */
#include "platform/FocusMove.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

bool TakesTabFocus(const QWidget& widget, const QWidget& window) {
    return widget.window() == &window && widget.isVisible() && widget.isEnabled() &&
           (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void MoveFocus(QWidget& window, bool previous) {
    QWidget* start = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QWidget* widget = start;
    // Testing after the step puts the starting widget last, so the walk ends after one full round.
    do {
        widget = previous ? widget->previousInFocusChain() : widget->nextInFocusChain();
        if (TakesTabFocus(*widget, window)) {
            widget->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    } while (widget != start);
}

} // namespace

bool PostFocusMove(QWidget& control, bool previous) {
    if (control.isWindow())
        return false;
    QPointer<QWidget> window = control.window();
    QMetaObject::invokeMethod(
        window,
        [window, previous] {
            // The window may be destroyed before the queued call runs; the pointer is null then.
            if (window)
                MoveFocus(*window, previous);
        },
        Qt::QueuedConnection);
    return true;
}
