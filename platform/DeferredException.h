#pragma once

#include <exception>
#include <utility>

// Raises the error again from an event of its own, once the event being
// handled now is finished. For errors of handlers that run in the middle of
// the platform's own work (a focus change), which must not unwind through
// it; the application's error handling then sees the error as from any
// other handler.
void RethrowLater(std::exception_ptr error);

// Runs a handler; an error it raises is raised again later, as above.
template <class Handler> void CallWithErrorDeferred(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        RethrowLater(std::current_exception());
    }
}

// The handler as one that defers its error, for connecting to a signal.
template <class Handler> auto WithErrorDeferred(Handler handler) {
    return [handler = std::move(handler)] { CallWithErrorDeferred(handler); };
}
