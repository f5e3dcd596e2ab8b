#pragma once

#include <functional>

class QWidget;
class TSaNumEdit;

// The rule of the window's own input fields (the confidence level, and
// those of settings and dialogs to come; the count fields keep theirs, a
// typed count counts once its field is left): the value typed into such a
// field is taken when the field is left, when Enter is pressed in it, and
// before any command of its window that works with the values, so that no
// command works with another value than the field shows.

// Puts `field` under the rule. `take` takes the field's text as its value,
// or refuses it and puts back the value in force; it returns false on a
// refusal. The rule sets the field's OnExit and OnKeyPress.
void FollowInputFieldRule(TSaNumEdit& field, std::function<bool()> take);

// For a command of the window holding `widget`: takes the typed value of the
// window's focused field when that field is under the rule. False when the
// value was refused: the command does not run, so that the refusal stays in
// view.
bool TakeTypedValueBeforeCommand(const QWidget& widget);
