#include "tools/ToolOptions.h"

#include "analysis/designs/Designs.h"
#include "tools/CountText.h"

#include <algorithm>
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

const RecordDescription* ParseDesign(std::string_view text) {
    if (const RecordDescription* design = DesignNamed(text))
        return design;
    std::string names;
    for (const RecordDescription* design : Designs())
        names += (names.empty() ? "" : ", ") + std::string(design->name);
    throw UsageError("--design takes " + names + ", not " + Quoted(text));
}

// A probability as a decimal number within 0 and 1, both included.
long double ParseProportion(std::string_view option, std::string_view text) {
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= 1))
        throw UsageError(std::string(option) + " takes a number from 0 to 1, not " + Quoted(text));
    return value;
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

// An argument that is no option: a count, the batch input, or "-" for
// standard input. An argument that reads as a number ("-3") is a count, never
// an option.
bool IsOperand(std::string_view arg) {
    if (!arg.starts_with('-') || arg == "-")
        return true;
    const char next = arg[1];
    return (next >= '0' && next <= '9') || next == '.';
}

} // namespace

ToolOptions ParseToolOptions(const std::vector<std::string_view>& args) {
    ToolOptions options;
    bool batch = false;
    bool formatGiven = false;
    std::optional<std::string_view> batchValue; // --batch=FILE
    std::vector<std::string_view> operands;
    std::vector<std::string_view> designOptions; // given, for the design to take

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            operands.insert(operands.end(), args.begin() + i + 1, args.end());
            break;
        }
        if (IsOperand(arg)) {
            operands.push_back(arg);
            continue;
        }
        if (!arg.starts_with("--"))
            throw UsageError("unknown option " + Quoted(arg) + " (see --help)");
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
        } else if (name == "--design") {
            options.design = ParseDesign(requiredValue());
        } else if (name == "--prevalence") {
            options.record.prevalence = ParseProportion(name, requiredValue());
            designOptions.push_back("--prevalence");
        } else if (name == "--threads") {
            options.threads = ParseThreads(requiredValue());
        } else if (name == "--batch") {
            batch = true;
            batchValue = value;
        } else {
            throw UsageError("unknown option " + Quoted(arg) + " (see --help)");
        }
    }

    for (const std::string_view option : designOptions)
        if (std::find(options.design->options.begin(), options.design->options.end(), option) ==
            options.design->options.end())
            throw UsageError(std::string(option) + " is no option of the " +
                             std::string(options.design->name) + " design (see --help)");

    if (batch) {
        options.action = ToolOptions::Action::Batch;
        // The input: --batch=FILE, or the one operand, anywhere among the options.
        if (batchValue && !operands.empty())
            throw UsageError("--batch reads one input, not also " + Quoted(operands.front()));
        if (operands.size() > 1)
            throw UsageError("--batch reads one input, FILE or standard input: " +
                             Quoted(operands[1]) + " is one too many");
        options.batchInput = batchValue ? *batchValue : operands.empty() ? "" : operands.front();
        if (!formatGiven)
            options.format = OutputFormat::Tsv;
        if (options.format == OutputFormat::Report)
            throw UsageError("--batch writes tsv or json, not the report");
        return options;
    }

    if (operands.size() > 4)
        throw UsageError("expected four counts A B C D: " + Quoted(operands[4]) +
                         " is one too many (see --help)");
    if (operands.size() != 4)
        throw UsageError("expected four counts A B C D (see --help)");
    options.input.tables.resize(1);
    for (std::size_t k = 0; k < 4; ++k) {
        const auto count = ParseCount(operands[k]);
        if (!count)
            throw UsageError(Quoted(operands[k]) +
                             " is not a decimal integer within the 32-bit range");
        options.input.tables[0][k] = *count;
    }
    return options;
}
