#pragma once

#include <string_view>

// Writes the text to standard output and flushes it, so that a full disk or a
// closed pipe shows at once. On failure it says so on standard error and
// returns false. SIGPIPE must be ignored for a closed pipe to come back here.
bool WriteStandardOutput(std::string_view text);
