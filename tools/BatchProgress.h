#pragma once

#include <chrono>
#include <cstdint>

// Shows on standard error how many tables a batch has done and at what rate,
// refreshed in place, once the batch takes longer than a second; only when
// standard error is a terminal, never when it is redirected.
class BatchProgress {
public:
    BatchProgress();

    void Update(std::uint64_t tablesDone);
    // The final figures on a line of their own, if progress was shown.
    void Finish(std::uint64_t tablesDone);

private:
    using Clock = std::chrono::steady_clock;

    void Show(std::uint64_t tablesDone, Clock::time_point now);

    bool FEnabled;
    bool FShown = false;
    Clock::time_point FStart;
    Clock::time_point FLastShown;
};
