/*
 * Builds the main window with its default table and the design remembered in the settings, and
 * centres it in the screen's available area when it is first shown.
 */
#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"
#include "window/TableHeadings.h"
#include "window/WindowPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

QString ProgramTitle() {
    return QCoreApplication::translate("TForm1", "2x2分割表の独立性の検定");
}

TForm1::TForm1(char decimalSeparator, QSettings& settings, QWidget* parent)
    : QWidget(parent), FDecimalSeparator(decimalSeparator), FSettings(settings) {
    CreateControls();
    SaNumEditExC1->setFocus();
    FormCreate();
    // FormCreate has set the counts 40, 15, 15 and 3; ShowDesign keeps them and clears only the
    // results.
    ShowDesign(RememberedDesign(FSettings));
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event) {
    // By now the scrolling content has fitted the window's size to the screen.
    if (!FShown) {
        FShown = true;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(CentredTopLeft(frameGeometry(), screen->availableGeometry()));
    }
    QWidget::showEvent(event);
}
