#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

// One computation at a time off the window's thread. The work runs on a
// thread of its own and hands what it has to show back to the window's
// thread through `post`; a closure posted by a run that has been cancelled
// or replaced meanwhile is dropped, so that nothing of such a run is shown.
// Starting a run, Cancel and the destructor ask the running work to stop
// through its stop token; the destructor waits for every thread.
class TBackgroundRun : public QObject {
public:
    using TPost = std::function<void(std::function<void()>)>;
    using TWork = std::function<void(std::stop_token, const TPost&)>;

    explicit TBackgroundRun(QObject* parent = nullptr);
    ~TBackgroundRun() override;

    // Cancels the run in progress and starts `work`. `finished` runs on the
    // window's thread after the work's last closure, unless the run was
    // cancelled.
    void Start(TWork work, std::function<void()> finished = {});
    void Cancel();
    bool Running() const { return FRunning; }

private:
    void Reap();

    std::uint64_t FGeneration = 0;
    bool FRunning = false;
    // The running thread is the last; those before it have been asked to stop.
    std::vector<std::jthread> FThreads;
    // Set by each thread when its work has returned.
    std::vector<std::shared_ptr<std::atomic<bool>>> FDone;
};
