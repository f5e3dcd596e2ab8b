/*
 * Cuts the program's path at its extension and appends the language's help ending.
 */
#include "window/HelpPath.h"

#include <algorithm>

QString HelpFilePath(const QString& programPath, TLanguage language) {
    qsizetype nameStart = 0;
    for (const QChar separator : {u'/', u'\\', u':'})
        nameStart = std::max(nameStart, programPath.lastIndexOf(separator) + 1);
    const qsizetype dot = programPath.lastIndexOf(u'.');
    // A dot in a folder name lies before nameStart: "/a.b/prog" is kept whole.
    const qsizetype stemEnd = dot >= nameStart ? dot : programPath.size();
    const QString ending =
        language == TLanguage::Japanese ? QStringLiteral(".hlp") : QStringLiteral("-en.hlp");
    return programPath.left(stemEnd) + ending;
}
