#include "platform/Application.h"
#include "window/Form1.h"
#include "window/Language.h"
#include "window/WindowShot.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

// Writes the README's picture of the window in one of its languages: the
// default table after Calculate. Usage: fourfold_screenshot ja|en <file.png>
int main(int argc, char** argv) {
    const std::optional<TLanguage> language =
        argc == 3 ? LanguageNamed(QString::fromLatin1(argv[1])) : std::nullopt;
    if (!language) {
        std::fputs("usage: fourfold_screenshot ja|en <file.png>\n", stderr);
        return 2;
    }
    TApplication application(argc, argv);
    InstallLanguage(*language);
    application.SetTitle(ProgramTitle());
    // The window of the independent design, whatever the user chose last.
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("fourfold.conf")), QSettings::IniFormat);
    TForm1 form('.', settings);
    form.show();
    auto* calculate = form.findChild<QPushButton*>(QStringLiteral("BtnCalc"));
    calculate->setFocus();
    calculate->click();
    QCoreApplication::processEvents();
    if (!WindowShot(form, 1).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "fourfold_screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
