#pragma once

class QKeyEvent;
class QWidget;

// Which keys a control wants before its window uses them for navigation or
// for its buttons (the control's dialog code, a combination of these).
inline constexpr int DLGC_WANTARROWS = 0x01;
inline constexpr int DLGC_WANTALLKEYS = 0x04;
inline constexpr int DLGC_WANTCHARS = 0x80;

// True when the window holding `control` takes the key itself: the arrow keys
// unless the control wants them; Enter when the window is a dialog with a
// default button and Escape in any dialog, unless the control wants all keys.
// The control then leaves the key to the window.
bool WindowTakesKey(const QWidget& control, const QKeyEvent& event, int dialogCode);
