#pragma once

#include <optional>

class QLocale;

// The decimal separator of the user's locale settings, read once at the first
// call. The report and every number shown to the user in text use it; the
// numeric fields know only ".".
char LocaleDecimalSeparator();

// The separator `locale` writes, or '.' when that is not a single ASCII
// character (the report is plain ASCII).
char DecimalSeparatorOf(const QLocale& locale);

// Tests set the separator here instead of changing the process's locale;
// std::nullopt returns to the locale's own.
void OverrideLocaleDecimalSeparator(std::optional<char> separator);
