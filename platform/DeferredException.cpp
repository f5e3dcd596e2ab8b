/*
 * Queues the rethrow on the application object, with the captured pointer keeping the error alive
 * until then.
 */
#include "platform/DeferredException.h"

#include <QCoreApplication>
#include <QMetaObject>

void RethrowLater(std::exception_ptr error) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [error] { std::rethrow_exception(error); },
        Qt::QueuedConnection);
}
