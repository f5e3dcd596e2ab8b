#pragma once

#include <cstdio>
#include <cstdlib>

// How many cases a fuzz test runs: the suite's bounded number, or the number
// in the environment variable (the long runs of "./dev fuzz").
inline long long FuzzCount(long long suiteCount, const char* variable = "FOURFOLD_FUZZ_COUNT") {
    const char* count = std::getenv(variable);
    return count != nullptr && *count != '\0' ? std::atoll(count) : suiteCount;
}

inline void ReportFuzzCount(const char* what, long long count) {
    std::printf("%s: %lld\n", what, count);
}
