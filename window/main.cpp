#include "platform/Application.h"
#include "platform/Cp932.h"
#include "platform/DecimalSeparator.h"
#include "window/Form1.h"
#include "window/ProgramIcon.h"
#include "window/WindowFonts.h"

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

} // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fputs("fourfold: this program needs a display, but neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set.\n"
                   "fourfold: 画面（ディスプレイ）が必要ですが、DISPLAY も WAYLAND_DISPLAY "
                   "も設定されていません。\n",
                   stderr);
        return EXIT_FAILURE;
    }
    TApplication application(argc, argv);
    application.SetTitle(ProgramTitle());
    if (!RequireConversion(application.Title(), Cp932Encoding))
        return EXIT_FAILURE;
    application.setApplicationVersion(QStringLiteral(FOURFOLD_VERSION));
    application.setDesktopFileName(QStringLiteral(FOURFOLD_APP_ID));
    application.setWindowIcon(ProgramIcon());
    WarnWithoutJapaneseFace();
    TForm1 Form1(LocaleDecimalSeparator());
    Form1.show();
    // A window manager activates a new window itself; without one (a bare X
    // server) the first field would not get the keyboard until clicked.
    Form1.activateWindow();
    return application.exec();
}
