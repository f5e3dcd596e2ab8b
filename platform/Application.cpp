/*
 * Wraps Qt's event delivery so that a std::exception from a handler ends in an error box; other
 * exception types pass through.
 */
#include "platform/Application.h"

#include "platform/ErrorBox.h"
#include "platform/ErrorMessage.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::SetTitle(const QString& title) {
    FTitle = title;
    setApplicationDisplayName(title);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // The program's errors carry their user message, in UTF-8, as what().
        ShowErrorBox(FTitle, ErrorMessage(QString::fromUtf8(error.what())));
        // Reports the event as handled, even though its handler stopped partway.
        return true;
    }
}
