#pragma once

#include <QString>

// The help file lies beside the program: its path is the program file's path
// with the extension replaced by ".hlp". The extension starts at the last "."
// after the last folder separator ("/", and "\" and ":" as well); a name
// without such a "." gets ".hlp" appended.
QString HelpFilePath(const QString& programPath);
