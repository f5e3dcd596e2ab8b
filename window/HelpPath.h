#pragma once

#include "window/Language.h"

#include <QString>

// The help files lie beside the program: their path is the program file's
// path with the extension replaced by ".hlp" for the Japanese help and by
// "-en.hlp" for the English. The extension starts at the last "." after the
// last folder separator ("/", and "\" and ":" as well); a name without such
// a "." gets the ending appended. The help of the window's language is the
// one asked for unless another is named.
QString HelpFilePath(const QString& programPath, TLanguage language = InstalledLanguage());
