/*
 * Judges success after the flush, when buffered text has really been written; stdout's error flag
 * is sticky, so failures persist.
 */
#include "tools/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool WriteStandardOutput(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fprintf(stderr, "fourfold-report: cannot write to standard output: %s\n",
                 std::strerror(errno));
    return false;
}
