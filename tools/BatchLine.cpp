#include "tools/BatchLine.h"

#include "tools/CountText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The fields of a line, or nothing when a field is empty.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // The <= lets a final comma leave an empty last part: for "1,2," start reaches 4, the line's
    // size, and the line is refused. Without a final comma, start ends one past the size and the
    // loop stops.
    while (start <= line.size()) {
        const std::size_t comma = std::min(line.find(',', start), line.size());
        std::string_view part = TrimmedBlanks(line.substr(start, comma - start));
        if (part.empty())
            return std::nullopt;
        while (!part.empty()) {
            std::size_t end = 0;
            while (end < part.size() && !IsBlank(part[end]))
                ++end;
            // The fields are views into the caller's line and stay valid only as long as its text
            // does.
            fields.push_back(part.substr(0, end));
            part = TrimmedBlanks(part.substr(end));
        }
        start = comma + 1;
    }
    return fields;
}

// A field that starts like a number: a digit, or a sign or point and a digit.
bool LooksNumeric(std::string_view field) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '.')
        field.remove_prefix(1);
    return !field.empty() && isDigit(field.front());
}

// A line none of whose fields looks like a number, empty fields among them
// or not ("a,,b,c"): a header of column names.
bool IsHeader(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find_first_of(", \t", start), line.size());
        if (LooksNumeric(line.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

BatchLine Bad(std::string reason, std::string_view name = {}) {
    return {BatchLine::Kind::Bad, {{}, std::string(name)}, std::move(reason)};
}

// The first field of a line, the name of its set; empty when the line
// starts with an empty field.
std::string_view LeadingField(std::string_view line) {
    return line.substr(0, std::min(line.find_first_of(", \t"), line.size()));
}

} // namespace

BatchLine BatchLineParser::Parse(std::string_view line) {
    const std::string_view content = TrimmedBlanks(line);
    if (content.empty() || content.front() == '#')
        return {};
    const bool first = !FContentSeen;
    FContentSeen = true;

    if (first && IsHeader(content))
        return {};
    const std::string_view name = FNamedSets ? LeadingField(content) : std::string_view();
    const auto fields = SplitFields(content);
    if (!fields)
        return Bad("a field is empty", name);
    const std::size_t expected = FNamedSets ? 5 : 4;
    if (fields->size() != expected)
        return Bad(std::string(FNamedSets ? "expected a name and four counts, found "
                                          : "expected four counts, found ") +
                       std::to_string(fields->size()) +
                       (fields->size() == 1 ? " field" : " fields"),
                   name);

    BatchLine table{BatchLine::Kind::Input, {{{}}, std::string(name)}, {}};
    const std::size_t countsFrom = expected - 4;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto count = ParseCount((*fields)[countsFrom + k]);
        if (!count)
            return Bad("count " + std::to_string(k + 1) +
                           " is not a decimal integer within the 32-bit range",
                       name);
        table.input.tables[0][k] = *count;
    }
    return table;
}
