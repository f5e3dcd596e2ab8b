#pragma once

#include <QString>
#include <initializer_list>

class TStatusBar;

// What has changed since the values shown were computed. Every value goes out
// of date with the counts; a confidence limit with the level too, a value at
// the stated prevalence with the prevalence.
struct TChanges {
    bool Counts = false;
    bool Level = false;
    bool Prevalence = false;
};

// Why a value is out of date, for its tooltip, its accessible description
// and the status bar: the changes of what it depends on (the level or the
// prevalence, never both). Empty when nothing changed.
QString StaleReason(bool counts, bool level, bool prevalence = false);

// A click on a value puts its reason into the status bar; once that cause is
// over (it is none of the reasons `current` that values give now), the status
// bar says nothing more.
void EndStaleStatus(TStatusBar& statusBar, std::initializer_list<QString> current);
