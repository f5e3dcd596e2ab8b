/*
 * Gathers every PNG below the ":/icon" resource folder, subfolders included, into one multi-size
 * QIcon.
 */
#include "window/ProgramIcon.h"

#include <QDirIterator>

QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator renderings(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
    while (renderings.hasNext())
        icon.addFile(renderings.next());
    return icon;
}
