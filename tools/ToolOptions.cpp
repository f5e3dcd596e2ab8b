#include "tools/ToolOptions.h"

#include "tools/CountText.h"

#include <charconv>
#include <optional>

namespace {

constexpr unsigned MaximumThreads = 1024;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

OutputFormat ParseFormat(std::string_view text) {
    if (text == "report")
        return OutputFormat::Report;
    if (text == "tsv")
        return OutputFormat::Tsv;
    if (text == "json")
        return OutputFormat::Json;
    throw UsageError("--format takes report, tsv or json, not " + Quoted(text));
}

long double ParseConfidenceLevel(std::string_view text) {
    long double level = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // Written so that a NaN is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(level > 0 && level < 1))
        throw UsageError("--conf-level takes a number between 0 and 1 (exclusive), not " +
                         Quoted(text));
    return level;
}

unsigned ParseThreads(std::string_view text) {
    unsigned threads = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || threads < 1 ||
        threads > MaximumThreads)
        throw UsageError("--threads takes a whole number from 1 to " +
                         std::to_string(MaximumThreads) + ", not " + Quoted(text));
    return threads;
}

} // namespace

ToolOptions ParseToolOptions(const std::vector<std::string_view>& args) {
    ToolOptions options;
    bool batch = false;
    bool formatGiven = false;
    std::vector<std::string_view> counts;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            counts.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        const auto requiredValue = [&] {
            if (!value) {
                if (i + 1 == args.size())
                    throw UsageError(std::string(name) + " needs a value (see --help)");
                value = args[++i];
            }
            return *value;
        };

        if (name == "--help" || name == "--version") {
            options.action =
                name == "--help" ? ToolOptions::Action::Help : ToolOptions::Action::Version;
            return options;
        } else if (name == "--format") {
            options.format = ParseFormat(requiredValue());
            formatGiven = true;
        } else if (name == "--conf-level") {
            options.record.confidenceLevel = ParseConfidenceLevel(requiredValue());
        } else if (name == "--threads") {
            options.threads = ParseThreads(requiredValue());
        } else if (name == "--batch") {
            batch = true;
            if (!value && i + 1 < args.size() && !args[i + 1].starts_with("--"))
                value = args[++i];
            options.batchInput = value.value_or("");
        } else {
            throw UsageError("unknown option " + Quoted(arg) + " (see --help)");
        }
    }

    if (batch) {
        options.action = ToolOptions::Action::Batch;
        if (!counts.empty())
            throw UsageError("--batch reads the tables from its input, not from counts on the "
                             "command line");
        if (!formatGiven)
            options.format = OutputFormat::Tsv;
        if (options.format == OutputFormat::Report)
            throw UsageError("--batch writes tsv or json, not the report");
        return options;
    }

    if (counts.size() != 4)
        throw UsageError("expected four counts A B C D (see --help)");
    options.input.tables.resize(1);
    for (std::size_t k = 0; k < 4; ++k) {
        const auto count = ParseCount(counts[k]);
        if (!count)
            throw UsageError(Quoted(counts[k]) +
                             " is not a decimal integer within the 32-bit range");
        options.input.tables[0][k] = *count;
    }
    return options;
}
