/*
 * Checks the whole text by hand before converting it, because from_chars alone would stop quietly
 * at the first character that is no digit.
 */
#include "tools/CountText.h"

#include <charconv>

std::optional<std::int32_t> ParseCount(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    if (text.front() == '+')
        text = digits; // from_chars takes a minus sign only
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of range: 2147483648 fails here, while -2147483648 passes.
    if (error != std::errc())
        return std::nullopt;
    return value;
}
