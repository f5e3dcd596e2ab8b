#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A count as the report tool reads it, from an argument or a batch line: a
// decimal integer with an optional sign, within the 32-bit range. Anything
// else, including blanks around it, is no count.
std::optional<std::int32_t> ParseCount(std::string_view text);
