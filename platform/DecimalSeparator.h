#pragma once

class QLocale;

// The decimal separator of the user's locale settings, read once at the first
// call. The program's start hands it to the main window, whose report and
// every number it shows in text use it; the numeric fields know only ".".
char LocaleDecimalSeparator();

// The separator `locale` writes, or '.' when that is not a single ASCII
// character (the report is plain ASCII).
char DecimalSeparatorOf(const QLocale& locale);
