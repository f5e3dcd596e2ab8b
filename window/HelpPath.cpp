/*
 * Swaps the extension in a path's last component for ".hlp".
 */
#include "window/HelpPath.h"

#include <algorithm>

QString HelpFilePath(const QString& programPath) {
    qsizetype nameStart = 0;
    // An absent separator gives -1 + 1 = 0, so a bare name starts at 0.
    for (const QChar separator : {u'/', u'\\', u':'})
        nameStart = std::max(nameStart, programPath.lastIndexOf(separator) + 1);
    const qsizetype dot = programPath.lastIndexOf(u'.');
    const qsizetype stemEnd = dot >= nameStart ? dot : programPath.size();
    return programPath.left(stemEnd) + QStringLiteral(".hlp");
}
