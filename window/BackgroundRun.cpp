#include "window/BackgroundRun.h"

#include <QMetaObject>

TBackgroundRun::TBackgroundRun(QObject* parent) : QObject(parent) {}

TBackgroundRun::~TBackgroundRun() {
    Cancel();
    // Each jthread asks its work to stop and joins.
    FThreads.clear();
}

void TBackgroundRun::Start(TWork work, std::function<void()> finished) {
    Cancel();
    Reap();
    const std::uint64_t generation = ++FGeneration;
    FRunning = true;
    // The closures reach this object through the event loop only: queued on
    // it, they are dropped with it.
    const auto current = [this, generation] { return generation == FGeneration; };
    const TPost post = [this, current](std::function<void()> closure) {
        QMetaObject::invokeMethod(
            this,
            [current, closure = std::move(closure)] {
                if (current())
                    closure();
            },
            Qt::QueuedConnection);
    };
    auto done = std::make_shared<std::atomic<bool>>(false);
    FDone.push_back(done);
    FThreads.emplace_back([work = std::move(work), finished = std::move(finished), post, done,
                           this](std::stop_token stop) {
        work(stop, post);
        if (!stop.stop_requested())
            post([this, finished] {
                FRunning = false;
                if (finished)
                    finished();
            });
        done->store(true);
    });
}

void TBackgroundRun::Cancel() {
    ++FGeneration;
    FRunning = false;
    for (std::jthread& thread : FThreads)
        thread.request_stop();
}

// Threads whose work has returned are joined at once.
void TBackgroundRun::Reap() {
    for (std::size_t i = FThreads.size(); i-- > 0;)
        if (*FDone[i]) {
            FThreads.erase(FThreads.begin() + static_cast<std::ptrdiff_t>(i));
            FDone.erase(FDone.begin() + static_cast<std::ptrdiff_t>(i));
        }
}
