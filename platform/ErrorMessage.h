#pragma once

#include <QString>

// An error's message in the installed language. The statistics and the
// numeric fields raise their errors with Japanese messages, which need no Qt
// (analysis/numeric/Errors.cpp); the error box and the status bar show them
// through this. A message of none of those forms is shown as it is.
QString ErrorMessage(const QString& message);
