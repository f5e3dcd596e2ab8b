#pragma once

#include <QIcon>

// The program's icon (a fourfold display), drawn at each size of the desktop's
// icon theme from 16 to 256 pixels.
QIcon ProgramIcon();
