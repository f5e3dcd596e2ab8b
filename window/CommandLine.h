#pragma once

#include "window/Language.h"

#include <QString>
#include <QStringList>
#include <optional>

// The window program's command line: --lang ja|en chooses the window's
// language over the locale's, --help and --version answer at the terminal.
// Qt's own options (-platform, -style, ...) are Qt's.
struct TCommandLine {
    bool Help = false;
    bool Version = false;
    std::optional<TLanguage> Language;
    // What is wrong with the line, in the installed language; empty when
    // nothing is.
    QString Error;
};

// Reads the arguments, the program's name first. Before the application
// object has taken Qt's options out of them, an option the program does not
// know may be Qt's and is let pass; afterwards it is an error.
TCommandLine ReadCommandLine(const QStringList& arguments, bool qtOptionsTaken);

// The text of --help, in the installed language.
QString CommandLineHelp();
