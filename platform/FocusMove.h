#pragma once

class QWidget;

// The deferred focus move a control asks of its window: after the event
// being handled now is finished, the window moves the focus to the next (or
// previous) control in its tab order that takes the focus by Tab. Returns
// false, and asks nothing, when the control stands in no window of its own
// (it is a top-level widget itself).
bool PostFocusMove(QWidget& control, bool previous);
