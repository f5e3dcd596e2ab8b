/*
 * Opens the real window, presses its Calculate button from code and saves a picture of the result,
 * with exit code 2 for wrong usage and 1 for a failed save.
 */
#include "platform/Application.h"
#include "window/Form1.h"
#include "window/WindowShot.h"

#include <QPushButton>
#include <cstdio>

// Writes the README's picture of the window: the default table after
// Calculate. Usage: fourfold_screenshot <file.png>
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fourfold_screenshot <file.png>\n", stderr);
        return 2;
    }
    TApplication application(argc, argv);
    application.SetTitle(ProgramTitle());
    TForm1 form('.');
    form.show();
    auto* calculate = form.findChild<QPushButton*>(QStringLiteral("BtnCalc"));
    calculate->setFocus();
    calculate->click();
    // No event loop runs here, so pending events are delivered by hand before the picture is
    // taken.
    QCoreApplication::processEvents();
    if (!WindowShot(form, 1).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "fourfold_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
