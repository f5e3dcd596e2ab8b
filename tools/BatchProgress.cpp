/*
 * Keeps one status line on standard error up to date while a batch runs: Update decides when to
 * print, Show prints and notes the time, and Finish ends the line.
 */
#include "tools/BatchProgress.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr std::chrono::seconds QuietStart{1};
constexpr std::chrono::milliseconds RefreshInterval{250};

} // namespace

BatchProgress::BatchProgress()
    : FEnabled(isatty(STDERR_FILENO) == 1), FStart(Clock::now()), FLastShown(FStart) {}

// Callers get here only after QuietStart has passed, so the division by seconds is never by zero.
void BatchProgress::Show(std::uint64_t tablesDone, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - FStart).count();
    // The trailing blanks cover what a slightly longer earlier text left behind.
    std::fprintf(stderr, "\rfourfold-report: %llu tables, %.0f tables/s   ",
                 static_cast<unsigned long long>(tablesDone), tablesDone / seconds);
    std::fflush(stderr);
    FShown = true;
    FLastShown = now;
}

void BatchProgress::Update(std::uint64_t tablesDone) {
    if (!FEnabled)
        return;
    const Clock::time_point now = Clock::now();
    if (now - FStart > QuietStart && now - FLastShown >= RefreshInterval)
        Show(tablesDone, now);
}

void BatchProgress::Finish(std::uint64_t tablesDone) {
    if (!FShown)
        return;
    Show(tablesDone, Clock::now());
    std::fputc('\n', stderr);
}
