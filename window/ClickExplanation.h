#pragma once

class QWidget;
class TStatusBar;

// A disabled field takes neither the focus nor the click, but its reason can
// still be asked for: a click on a value field of the window (a
// TMeasureDisplay) puts what it has to say, why it is out of date, else its
// tooltip, into the status bar.
void ExplainOnClick(QWidget& field, TStatusBar& statusBar);
