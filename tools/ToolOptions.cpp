/*
 * Turns the argument list into a ToolOptions, or throws a UsageError. ParseToolOptions hands a
 * leading power or sample-size to its own parser, which collects names and values in a
 * SubcommandOptions and then converts them. Otherwise a single pass over the arguments converts
 * option values as it meets them and sets the operands aside. Checks against the design, and the
 * reading of the operands as counts or as the batch input, wait until the pass is over, because
 * --design and --batch may stand after what they affect.
 */
#include "tools/ToolOptions.h"

#include "analysis/designs/Designs.h"
#include "tools/CountText.h"
#include "tools/PowerCommands.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr unsigned MaximumThreads = 1024;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Compares whole words with their case, so TSV is refused.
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
    // from_chars ignores the locale and stops at the first character that doesn't fit, so end must
    // be compared with the end of the text: 0.95 passes, 0.95x stops at the x and is refused, and
    // 95 fails the range test.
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
    // The message is built from Designs(), so a design added there is listed without a change
    // here.
    std::string names;
    for (const RecordDescription* design : Designs())
        names += (names.empty() ? "" : ", ") + std::string(design->name);
    throw UsageError("--design takes " + names + ", not " + Quoted(text));
}

// A probability as a decimal number within 0 and 1, both included.
long double ParseProportion(std::string_view option, std::string_view text) {
    long double value = 0;
    // Unlike ParseProbability this reads no fractions: for 3/10 from_chars stops at the slash, end
    // falls short of the text and the argument is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= 1))
        throw UsageError(std::string(option) + " takes a number from 0 to 1, not " + Quoted(text));
    return value;
}

unsigned ParseThreads(std::string_view text) {
    unsigned threads = 0;
    // Reading into an unsigned accepts no minus sign, so -3 is refused as text. 0 is refused by
    // the range, so the 0 in ToolOptions that stands for one thread a core is reached only by
    // leaving the option out.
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
    // The text starts with a dash and is longer than one character here, so arg[1] exists. -3 and
    // -.5 are operands, -x is not.
    const char next = arg[1];
    return (next >= '0' && next <= '9') || next == '.';
}

// A flag that switches on a group of fields or rows of some design.
bool IsGroupFlag(std::string_view name) {
    // Looks through every design, not the chosen one, because --design may still follow.
    // ParseToolOptions checks the flag against the final design with HasGroup.
    for (const RecordDescription* design : Designs()) {
        if (design->rows.group == name)
            return true;
        for (const FieldDescription& field : design->fields)
            if (field.group == name)
                return true;
    }
    return false;
}

// The same test as IsGroupFlag for a single design: the group may belong to its rows or to one of
// its fields.
bool HasGroup(const RecordDescription& design, std::string_view group) {
    return design.rows.group == group ||
           std::any_of(design.fields.begin(), design.fields.end(),
                       [group](const FieldDescription& field) { return field.group == group; });
}

// The tables of the counts A B C D, four by four: one table, or a set of
// them for a design of named sets.
std::vector<std::array<std::int32_t, 4>>
ParseTables(const RecordDescription& design, const std::vector<std::string_view>& operands) {
    if (!design.namedSets) {
        // Tested before the general mismatch so that the message can quote the first surplus
        // count, operands[4].
        if (operands.size() > 4)
            throw UsageError("expected four counts A B C D: " + Quoted(operands[4]) +
                             " is one too many (see --help)");
        if (operands.size() != 4)
            throw UsageError("expected four counts A B C D (see --help)");
    } else if (operands.empty() || operands.size() % 4 != 0) {
        throw UsageError("expected four counts A B C D for each stratum, found " +
                         std::to_string(operands.size()) + " counts (see --help)");
    }
    // The number of operands is a multiple of four and not zero by now, so no count is left over:
    // 8 operands make 2 tables.
    std::vector<std::array<std::int32_t, 4>> tables(operands.size() / 4);
    for (std::size_t k = 0; k < operands.size(); ++k) {
        const auto count = ParseCount(operands[k]);
        if (!count)
            throw UsageError(Quoted(operands[k]) +
                             " is not a decimal integer within the 32-bit range");
        // Operands fill the tables in order, A to D of one before A of the next. The seventh
        // operand has k = 6 and goes to tables[1][2], the C of the second table.
        tables[k / 4][k % 4] = *count;
    }
    return tables;
}

// The options of the subcommands power and sample-size, each with its
// value; every one of them at most once.
class SubcommandOptions {
public:
    // Checks the names and pairs them with their values, but leaves the values as text for the
    // caller to convert. names lists what the subcommand accepts; --help is known without being
    // listed.
    SubcommandOptions(std::string_view command, std::span<const std::string_view> names,
                      const std::vector<std::string_view>& args)
        : FCommand(command) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string_view arg = args[i];
            const std::size_t equals = arg.find('=');
            // Without an equals sign equals is npos, and substr then gives the whole argument as
            // the name.
            const std::string_view name = arg.substr(0, equals);
            if (!arg.starts_with("--"))
                throw UsageError(std::string(command) + " takes no argument " + Quoted(arg) +
                                 " (see fourfold-report " + std::string(command) + " --help)");
            if (name == "--help") {
                // Stops at once, so arguments after --help are not checked. Those before it have
                // been, and may already have thrown.
                FHelp = true;
                return;
            }
            if (std::find(names.begin(), names.end(), name) == names.end())
                throw UsageError("unknown option " + Quoted(arg) + " of " + std::string(command) +
                                 " (see fourfold-report " + std::string(command) + " --help)");
            // --p1=0.3 carries its value after the first equals sign; --p1 0.3 takes the next
            // argument whatever it looks like, and ++i keeps the loop from reading that one as an
            // option.
            std::string_view value;
            if (equals != std::string_view::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 == args.size())
                throw UsageError(std::string(name) + " needs a value (see --help)");
            else
                value = args[++i];
            FValues.emplace_back(name, value);
        }
    }

    bool Help() const { return FHelp; }

    // Searches from the end, so the last value given for a name is the one returned; nullopt means
    // the option was not given.
    std::optional<std::string_view> Value(std::string_view name) const {
        for (auto it = FValues.rbegin(); it != FValues.rend(); ++it)
            if (it->first == name)
                return it->second;
        return std::nullopt;
    }

    // Throws when the option is absent, so it must be called only after Help() has been ruled out.
    std::string_view Required(std::string_view name) const {
        if (const auto value = Value(name))
            return *value;
        throw UsageError(std::string(FCommand) + " needs " + std::string(name) +
                         " (see fourfold-report " + std::string(FCommand) + " --help)");
    }

private:
    // These are views, so the characters of the command and the arguments must outlive this
    // object.
    std::string_view FCommand;
    std::vector<std::pair<std::string_view, std::string_view>> FValues;
    bool FHelp = false;
};

// Starts with a space because it is appended directly to the range in the messages below.
const char* const FractionForms = " (a decimal number or a fraction such as 3/10)";

long double ParseProbability(std::string_view option, std::string_view text) {
    const auto value = ParseFraction(text);
    // Stated as what is accepted and then negated, so that a NaN, which fails both comparisons, is
    // refused. Both ends are allowed.
    if (!value || !(*value >= 0 && *value <= 1))
        throw UsageError(std::string(option) + " takes a number from 0 to 1" + FractionForms +
                         ", not " + Quoted(text));
    return *value;
}

// For --alpha and --power, where 0 and 1 themselves are refused.
long double ParseOpenUnit(std::string_view option, std::string_view text) {
    const auto value = ParseFraction(text);
    if (!value || !(*value > 0 && *value < 1))
        throw UsageError(std::string(option) + " takes a number between 0 and 1 (exclusive)" +
                         FractionForms + ", not " + Quoted(text));
    return *value;
}

// Has no upper limit: 1/2 and 3 are both accepted, 0 and negative numbers are not.
long double ParseRatio(std::string_view text) {
    const auto value = ParseFraction(text);
    if (!value || !(*value > 0))
        throw UsageError(std::string("--ratio takes a number above 0") + FractionForms + ", not " +
                         Quoted(text));
    return *value;
}

std::int64_t ParseGroupSize(std::string_view option, std::string_view text) {
    const auto count = ParseCount(text);
    // Only the lower bound is tested here; the upper bound named in the message rests on
    // ParseCount.
    if (!count || *count < 1)
        throw UsageError(std::string(option) + " takes a whole number from 1 to 2147483647, not " +
                         Quoted(text));
    return *count;
}

PowerTest ParsePowerTest(std::string_view text) {
    if (const auto test = PowerTestNamed(text))
        return *test;
    std::string names;
    // Relies on the enumerators running without gaps from 0 to Barnard as the last. A test added
    // after Barnard would be missing from the message.
    for (int t = 0; t <= static_cast<int>(PowerTest::Barnard); ++t)
        names.append(t ? ", " : "").append(PowerTestName(static_cast<PowerTest>(t)));
    throw UsageError("--test takes " + names + ", not " + Quoted(text));
}

OutputFormat ParseRecordFormat(std::string_view text) {
    const OutputFormat format = ParseFormat(text);
    // ParseFormat accepts report as a word, so it has to be refused separately for the
    // subcommands.
    if (format == OutputFormat::Report)
        throw UsageError("--format takes tsv or json here, not " + Quoted(text));
    return format;
}

// The level, the test and the format, which both subcommands take.
template <typename Question>
void ParseTestOptions(const SubcommandOptions& given, Question& question, ToolOptions& options) {
    // An alpha or test that is not given leaves the question's own default in place.
    if (const auto alpha = given.Value("--alpha"))
        question.alpha = ParseOpenUnit("--alpha", *alpha);
    if (const auto test = given.Value("--test"))
        question.test = ParsePowerTest(*test);
    // Replaces the Report default of ToolOptions, which ParseRecordFormat would refuse.
    options.format = OutputFormat::Tsv;
    if (const auto format = given.Value("--format"))
        options.format = ParseRecordFormat(*format);
    // p1 and p2 have no default here. They are read last, so a bad --alpha is reported before a
    // missing --p1.
    question.p1 = ParseProbability("--p1", given.Required("--p1"));
    question.p2 = ParseProbability("--p2", given.Required("--p2"));
}

ToolOptions ParsePowerOptions(const std::vector<std::string_view>& args) {
    static constexpr std::string_view Names[] = {"--p1",    "--p2",   "--n1",    "--n2",
                                                 "--alpha", "--test", "--format"};
    const SubcommandOptions given("power", Names, args);
    ToolOptions options;
    // Set before the help check so that the early return carries it. That return must come before
    // any Required call, or power --help alone would fail for want of --p1.
    options.action = ToolOptions::Action::PowerHelp;
    if (given.Help())
        return options;
    options.action = ToolOptions::Action::Power;
    ParseTestOptions(given, options.power, options);
    options.power.n1 = ParseGroupSize("--n1", given.Required("--n1"));
    const auto n2 = given.Value("--n2");
    // Without --n2 the groups are of equal size: --n1 50 alone gives 50 and 50.
    options.power.n2 = n2 ? ParseGroupSize("--n2", *n2) : options.power.n1;
    return options;
}

ToolOptions ParseSampleSizeOptions(const std::vector<std::string_view>& args) {
    static constexpr std::string_view Names[] = {"--p1",    "--p2",   "--power", "--ratio",
                                                 "--alpha", "--test", "--format"};
    const SubcommandOptions given("sample-size", Names, args);
    ToolOptions options;
    options.action = ToolOptions::Action::SampleSizeHelp;
    if (given.Help())
        return options;
    options.action = ToolOptions::Action::SampleSize;
    ParseTestOptions(given, options.sampleSize, options);
    // Here --power is the power to be reached, an option of this subcommand and not the subcommand
    // of that name.
    options.sampleSize.target_power = ParseOpenUnit("--power", given.Required("--power"));
    if (const auto ratio = given.Value("--ratio"))
        options.sampleSize.ratio = ParseRatio(*ratio);
    return options;
}

} // namespace

ToolOptions ParseToolOptions(const std::vector<std::string_view>& args) {
    // Only the first argument is looked at, so power in a later place is an ordinary operand.
    if (!args.empty() && (args.front() == "power" || args.front() == "sample-size")) {
        const std::vector<std::string_view> rest(args.begin() + 1, args.end());
        return args.front() == "power" ? ParsePowerOptions(rest) : ParseSampleSizeOptions(rest);
    }
    ToolOptions options;
    bool batch = false;
    bool formatGiven = false;
    // Kept apart from batch because a bare --batch has no value and takes its input from the
    // operands.
    std::optional<std::string_view> batchValue; // --batch=FILE
    std::vector<std::string_view> operands;
    std::vector<std::string_view> designOptions; // given, for the design to take

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Everything after the separator is an operand, even --help or another --.
        if (arg == "--") {
            operands.insert(operands.end(), args.begin() + i + 1, args.end());
            break;
        }
        // Must come before the option tests, or -3 would be refused as an unknown option.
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
        // Takes the value after the equals sign, else the next argument. It captures i by
        // reference and advances it, so the loop doesn't read that argument again; in --format tsv
        // the word tsv never becomes an operand.
        const auto requiredValue = [&] {
            if (!value) {
                if (i + 1 == args.size())
                    throw UsageError(std::string(name) + " needs a value (see --help)");
                value = args[++i];
            }
            return *value;
        };

        if (name == "--help" || name == "--version") {
            // Returns without the checks below, so neither the counts nor the options that follow
            // are looked at.
            options.action =
                name == "--help" ? ToolOptions::Action::Help : ToolOptions::Action::Version;
            return options;
        } else if (name == "--format") {
            options.format = ParseFormat(requiredValue());
            // Remembered because the default format depends on --batch, which may come later.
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
        } else if (IsGroupFlag(name)) {
            // A flag is only on or off, so --name=value is refused rather than its value ignored.
            if (value)
                throw UsageError(std::string(name) + " takes no value (see --help)");
            options.record.groups.push_back(name);
        } else if (name == "--batch") {
            batch = true;
            // Doesn't call requiredValue: in --batch FILE the file arrives as an operand, and the
            // next argument may just as well be an option.
            batchValue = value;
        } else {
            throw UsageError("unknown option " + Quoted(arg) + " (see --help)");
        }
    }

    // Runs after the loop, when options.design is final: --prevalence may come before the --design
    // that allows it.
    for (const std::string_view option : designOptions)
        if (std::find(options.design->options.begin(), options.design->options.end(), option) ==
            options.design->options.end())
            throw UsageError(std::string(option) + " is no option of the " +
                             std::string(options.design->name) + " design (see --help)");
    for (const std::string_view group : options.record.groups)
        if (!HasGroup(*options.design, group))
            throw UsageError(std::string(group) + " is no option of the " +
                             std::string(options.design->name) + " design (see --help)");

    if (batch) {
        options.action = ToolOptions::Action::Batch;
        // The input: --batch=FILE, or the one operand, anywhere among the options.
        if (batchValue && !operands.empty())
            throw UsageError("--batch reads one input, not also " + Quoted(operands.front()));
        if (operands.size() > 1)
            throw UsageError("--batch reads one input, FILE or standard input: " +
                             Quoted(operands[1]) + " is one too many");
        // With neither a value nor an operand this is empty, which stands for standard input.
        options.batchInput = batchValue ? *batchValue : operands.empty() ? "" : operands.front();
        // Only the untouched default becomes tsv. An explicit --format=report stays and is refused
        // by the next test.
        if (!formatGiven)
            options.format = OutputFormat::Tsv;
        if (options.format == OutputFormat::Report)
            throw UsageError("--batch writes tsv or json, not the report");
        return options;
    }

    // The action is still AnalyseOne here. The design decides how many counts are right, so they
    // can't be parsed before the loop ends.
    options.input.tables = ParseTables(*options.design, operands);
    return options;
}
