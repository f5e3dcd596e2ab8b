// Draws numeric fields in typical states to PNG files, for a person to look
// at: one file per field and a sheet with all of them, enlarged. The files go
// to the folder given as the first argument.

#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/Cp932.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// One picture to take. setUp runs when the field is already on screen, exponent picks
// TSaNumEditExE instead of TSaNumEditExC, and focused gives the field the keyboard focus before
// setUp and again before its picture.
struct Shot {
    const char* file;
    const char* caption;
    std::function<void(TSaNumEdit&)> setUp;
    bool exponent = false;
    bool focused = false;
};

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform the caller has already set. The call must come before
    // QApplication is constructed, because that is when the variable is read.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: numedit_shots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // An existing folder is accepted, and missing parent folders are created as well.
    QDir().mkpath(folder.path());

    const std::vector<Shot> shots = {
        {"count", "count 1234", [](TSaNumEdit& e) { e.SetText("1234"); }},
        {"negative", "negative count", [](TSaNumEdit& e) { e.SetText("-1234567"); }},
        {"selected", "everything selected",
         [](TSaNumEdit& e) {
             e.SetText("55");
             // This picture is taken without the focus, so the selection must be kept visible.
             e.SetHideSelection(false);
             e.SelectAll();
         }},
        {"typing", "typing 12.5, caret after it",
         [](TSaNumEdit& e) { QTest::keyClicks(&e, "12.5"); }, false, true},
        {"probability", "probability 1.23456789012345E-5",
         [](TSaNumEdit& e) {
             // The limits are set before the text because they decide what is kept of it: with
             // eight places this value shows as 0.00001234.
             e.SetDecimalLength(8);
             e.SetIntegerLength(3);
             // Read-only does not block an assignment from code, so the text can still follow.
             e.SetReadOnly(true);
             e.SetText("1.23456789012345E-5");
         },
         true},
        {"disabled", "disabled, previous text",
         [](TSaNumEdit& e) {
             e.SetDecimalLength(8);
             e.SetText("0.53164561");
             e.SetEnabled(false);
         },
         true},
        {"grey", "window-coloured chi-square",
         [](TSaNumEdit& e) {
             e.SetDecimalLength(6);
             e.SetComma(false);
             e.SetText("0.821166207529844");
             e.SetColor(clBtnFace);
         }},
        {"marks", "marks and fixed decimals",
         [](TSaNumEdit& e) {
             e.SetLeftMark("\\");
             // Marks are handed over in code page 932, so the Unicode literal is converted first.
             e.SetRightMark(ToCp932(QStringLiteral("円")));
             e.SetDecimalFixed(true);
             // Fixed decimals pad this to the default three places, giving 1,234.500 between the
             // marks.
             e.SetText("1234.5");
         }},
        {"integer-fixed", "integer places reserved",
         [](TSaNumEdit& e) {
             // Five integer places are reserved although 42 fills only two.
             e.SetIntegerLength(5);
             e.SetIntegerFixed(true);
             e.SetLeftMark("#");
             e.SetText("42");
         }},
        {"flat", "flat one-pixel border",
         [](TSaNumEdit& e) {
             e.SetCtl3D(false);
             e.SetText("73");
         }},
        {"centred", "centred, no border",
         [](TSaNumEdit& e) {
             e.SetBorderStyle(bsNone);
             e.SetAlignment(taCenter);
             e.SetText("18");
         }},
        {"left", "left-justified",
         [](TSaNumEdit& e) {
             e.SetAlignment(taLeftJustify);
             e.SetText("41.43");
         }},
    };

    QWidget sheet;
    sheet.setWindowTitle("numeric fields");
    QFont font("Arial");
    font.setPixelSize(12);
    const int rowHeight = 30;
    // Twelve shots give a height of 12 * 30 + 10 = 370 pixels.
    sheet.resize(340, rowHeight * static_cast<int>(shots.size()) + 10);
    // The sheet owns the fields and labels and deletes them; these pointers only give the later
    // loops access.
    std::vector<TSaNumEdit*> fields;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int top = 8 + rowHeight * static_cast<int>(i);
        auto* label = new QLabel(QString::fromUtf8(shots[i].caption), &sheet);
        label->setGeometry(140, top, 200, 23);
        TSaNumEdit* field = shots[i].exponent ? static_cast<TSaNumEdit*>(new TSaNumEditExE(&sheet))
                                              : new TSaNumEditExC(&sheet);
        field->setFont(font);
        field->setGeometry(8, top, 121, 23);
        // Giving a field the focus should show its caret, not its whole text selected.
        field->SetAutoSelect(false);
        fields.push_back(field);
    }
    sheet.show();
    // Focus and drawing depend on a window that is on screen, so the set-up waits for it.
    if (!QTest::qWaitForWindowExposed(&sheet))
        return 1;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].focused)
            fields[i]->setFocus();
        shots[i].setUp(*fields[i]);
    }
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // Only one widget holds the focus at a time and the caret is drawn only with it, so the
        // focus is given again just before the picture.
        if (shots[i].focused)
            fields[i]->setFocus();
        const QString path = folder.filePath(QString::fromUtf8(shots[i].file) + ".png");
        if (!fields[i]->grab().save(path))
            return 1;
        std::printf("%s\n", qPrintable(path));
    }
    const QPixmap whole = sheet.grab();
    const QString sheetPath = folder.filePath("sheet.png");
    // The default fast scaling turns each pixel into a plain block of two by two, which keeps
    // single-pixel details sharp.
    if (!whole.scaled(whole.size() * 2).save(sheetPath))
        return 1;
    std::printf("%s\n", qPrintable(sheetPath));
    return 0;
}
