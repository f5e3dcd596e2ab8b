#pragma once

#include "analysis/designs/IndependentDesign.h"
#include "analysis/designs/Record.h"
#include "analysis/power/ExactPower.h"
#include "tools/RecordOutput.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks the report tool to do.
struct ToolOptions {
    enum class Action {
        AnalyseOne,
        Batch,
        Help,
        Version,
        Power,
        SampleSize,
        PowerHelp,
        SampleSizeHelp
    };

    Action action = Action::AnalyseOne;
    const RecordDescription* design = &IndependentDesign;
    OutputFormat format = OutputFormat::Report;
    RecordOptions record;
    unsigned threads = 0;          // 0: one for each core
    std::string batchInput;        // empty or "-": standard input
    RecordInput input;             // of one record from the command line
    PowerQuestion power;           // of the subcommand power
    SampleSizeQuestion sampleSize; // of the subcommand sample-size
};

// Arguments the tool refuses; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of the arguments after the program name, as GNU tools take
// them: options start with "--" and take their value as the next argument or
// after "=" (--format=tsv); every other argument (the counts, or the batch
// input) may stand anywhere among them, and one that reads as a number
// ("-3") is never an option; "--" ends the options. --help and --version win
// over the rest. The error of a refused argument names it. The subcommands
// power and sample-size, only as the first argument, take options of their
// own.
ToolOptions ParseToolOptions(const std::vector<std::string_view>& args);
