#include "platform/Application.h"
#include "platform/Cp932.h"
#include "platform/DecimalSeparator.h"
#include "window/CommandLine.h"
#include "window/Form1.h"
#include "window/Language.h"
#include "window/ProgramIcon.h"
#include "window/WindowFonts.h"

#include <QSettings>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a message about platform plugins;
// say plainly what is missing instead. A platform chosen explicitly (such as
// QT_QPA_PLATFORM=offscreen) is left to Qt.
bool DisplayAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the program says at the terminal in place of its window, in the
// installed language, and the exit status.
int Answer(const TCommandLine& line) {
    if (line.Help) {
        Print(stdout, CommandLineHelp());
        return EXIT_SUCCESS;
    }
    if (line.Version) {
        Print(stdout, QStringLiteral("fourfold " FOURFOLD_VERSION "\n"));
        return EXIT_SUCCESS;
    }
    if (!line.Error.isEmpty()) {
        Print(stderr, QStringLiteral("fourfold: %1\n").arg(line.Error));
        return 2;
    }
    Print(stderr, QCoreApplication::translate(
                      "main", "fourfold: this program needs a display, but neither DISPLAY nor "
                              "WAYLAND_DISPLAY is set.\n"
                              "fourfold: 画面（ディスプレイ）が必要ですが、DISPLAY も "
                              "WAYLAND_DISPLAY も設定されていません。\n"));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    const TCommandLine early = ReadCommandLine(ArgumentsOf(argc, argv), false);
    const TLanguage language = early.Language.value_or(LocaleLanguage());
    // Answered without the window's application object, which needs a display.
    if (early.Help || early.Version || !early.Error.isEmpty() || !DisplayAvailable()) {
        QCoreApplication terminal(argc, argv);
        InstallLanguage(language);
        // Read again for its messages in that language.
        return Answer(ReadCommandLine(QCoreApplication::arguments(), false));
    }
    TApplication application(argc, argv);
    InstallLanguage(language);
    // Qt has taken its own options: whatever else the program does not know is wrong.
    if (const TCommandLine line = ReadCommandLine(QCoreApplication::arguments(), true);
        !line.Error.isEmpty())
        return Answer(line);
    application.SetTitle(ProgramTitle());
    if (!RequireConversion(application.Title(), Cp932Encoding))
        return EXIT_FAILURE;
    application.setApplicationVersion(QStringLiteral(FOURFOLD_VERSION));
    application.setDesktopFileName(QStringLiteral(FOURFOLD_APP_ID));
    application.setWindowIcon(ProgramIcon());
    // Only the Japanese captions need a Japanese face.
    if (language == TLanguage::Japanese)
        WarnWithoutJapaneseFace();
    // The settings in the user's configuration folder (~/.config/fourfold/fourfold.conf).
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("fourfold"),
                       QStringLiteral("fourfold"));
    TForm1 Form1(LocaleDecimalSeparator(), settings);
    Form1.show();
    // A window manager activates a new window itself; without one (a bare X
    // server) the first field would not get the keyboard until clicked.
    Form1.activateWindow();
    return application.exec();
}
