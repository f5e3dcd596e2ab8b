#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"

#include <QGuiApplication>
#include <QScreen>

QString ProgramTitle() {
    return QStringLiteral("2x2分割表の独立性の検定");
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    CreateControls();
    SaNumEditExC1->setFocus();
    FormCreate();
}

void TForm1::showEvent(QShowEvent* event) {
    if (!FShown) {
        FShown = true;
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}
