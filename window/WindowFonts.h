#pragma once

#include <QFont>
#include <QString>

// The window is designed with three faces: "ＭＳ Ｐゴシック" (proportional
// Japanese), "ＭＳ ゴシック" (fixed-pitch Japanese) and "Arial". Where one of
// them is not installed, a face of the same kind that is stands in for it,
// so the layout keeps its proportions instead of taking whatever the system
// would pick.

// The installed family to use for a designed one: the face itself when it is
// installed, otherwise the first installed stand-in of its kind, otherwise
// the designed name (the system's own substitution then decides).
QString InstalledFamily(const QString& designedFamily);

// A font of the designed face whose characters are pixelHeight pixels high.
QFont WindowFont(const QString& designedFamily, int pixelHeight);

// Writes one line on standard error when no installed face has Japanese
// characters: every caption of the window would then be drawn as empty boxes,
// and nothing on the screen could say why.
void WarnWithoutJapaneseFace();
