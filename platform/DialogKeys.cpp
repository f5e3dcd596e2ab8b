/*
 * Decides from the key, the control's dialog code and the kind of window whether a key goes to the
 * window.
 */
#include "platform/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace {

bool HasDefaultButton(const QDialog& dialog) {
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [&dialog](const QPushButton* button) {
        // The search goes through all descendants, including those of nested dialogs, so a button
        // must also belong to this very window.
        return button->isDefault() && button->isVisible() && button->window() == &dialog;
    });
}

} // namespace

bool WindowTakesKey(const QWidget& control, const QKeyEvent& event, int dialogCode) {
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return (dialogCode & DLGC_WANTARROWS) == 0;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: {
        if (dialogCode & DLGC_WANTALLKEYS)
            return false;
        const auto* dialog = qobject_cast<const QDialog*>(control.window());
        if (dialog == nullptr)
            return false;
        // Escape needs no button, while Enter without a visible default button stays with the
        // control.
        return event.key() == Qt::Key_Escape || HasDefaultButton(*dialog);
    }
    default:
        return false;
    }
}
