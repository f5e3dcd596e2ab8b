/*
 * Shows an error message in a modal box, or hands it to an observer when one is set.
 */
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

ErrorBoxObserver& Observer() {
    // Built at first use and empty until set, so the box is the default.
    static ErrorBoxObserver observer;
    return observer;
}

} // namespace

QString ErrorBoxText(const QString& message) {
    // Compared by character code: a letter or kana gets a full stop, while a text ending in '.' or
    // '!' stays as it is.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ShowErrorBox(const QString& title, const QString& message) {
    const QString text = ErrorBoxText(message);
    if (Observer()) {
        Observer()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void SetErrorBoxObserver(ErrorBoxObserver observer) {
    Observer() = std::move(observer);
}
