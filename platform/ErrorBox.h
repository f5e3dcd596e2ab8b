#pragma once

#include <QString>
#include <functional>

// The standard error box: a modal box with the error icon and an OK button,
// titled with the application title, for every error that escapes an event
// handler. The program carries on once it is closed.

// A "." is appended when the message's last character has a code above that
// of the full stop: every message ending in a Japanese character gets one, a
// message that already ends in "." (or in ")" or "!") is left as it is.
QString ErrorBoxText(const QString& message);

// Shows the box and returns when the user has closed it.
void ShowErrorBox(const QString& title, const QString& message);

// While an observer is installed, ShowErrorBox hands it the title and the
// text the box would show, and opens no box: tests see the error without
// blocking on a modal window. An empty function removes the observer.
using ErrorBoxObserver = std::function<void(const QString& title, const QString& text)>;
void SetErrorBoxObserver(ErrorBoxObserver observer);
