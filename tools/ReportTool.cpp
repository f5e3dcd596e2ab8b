// fourfold-report: analyses one 2x2 table, or a batch of them, for scripts.
// The report format is byte for byte what the window's Copy command puts on
// the clipboard, with "." as the decimal separator whatever the locale.

#include "tools/BatchRun.h"
#include "tools/HelpText.h"
#include "tools/PowerCommands.h"
#include "tools/RecordOutput.h"
#include "tools/StandardOutput.h"
#include "tools/ToolOptions.h"

#include <csignal>
#include <cstdio>

namespace {

int WriteReport(const ToolOptions& options) {
    const ReportText report = options.design->report(options.input, options.record);
    const bool written = WriteStandardOutput(report.text);
    if (!report.error.empty()) {
        std::fprintf(stderr, "%s\n", report.error.c_str());
        return 1;
    }
    return written ? 0 : 1;
}

// One record of the fields, with the header of tsv.
int WriteRecord(const ToolOptions& options, const RecordDescription& fields, const Record& record) {
    const RecordWriter writer(options.format, fields, options.record);
    std::string text = writer.Header();
    writer.Append(text, record);
    return WriteStandardOutput(text) && record.error.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // A closed output then fails the write with EPIPE instead of ending the
    // program silently.
    std::signal(SIGPIPE, SIG_IGN);

    ToolOptions options;
    try {
        options = ParseToolOptions({argv + 1, argv + argc});
    } catch (const UsageError& error) {
        std::fprintf(stderr, "fourfold-report: %s\n", error.what());
        return 2;
    }

    switch (options.action) {
    case ToolOptions::Action::Help:
        return WriteStandardOutput(HelpText()) ? 0 : 1;
    case ToolOptions::Action::Version:
        return WriteStandardOutput("fourfold-report " FOURFOLD_VERSION "\n") ? 0 : 1;
    case ToolOptions::Action::Batch:
        return RunBatch(options);
    case ToolOptions::Action::Power:
        return WriteRecord(options, PowerRecordFields, PowerRecord(options.power));
    case ToolOptions::Action::SampleSize:
        return WriteRecord(options, SampleSizeRecordFields, SampleSizeRecord(options.sampleSize));
    case ToolOptions::Action::PowerHelp:
        return WriteStandardOutput(PowerHelpText()) ? 0 : 1;
    case ToolOptions::Action::SampleSizeHelp:
        return WriteStandardOutput(SampleSizeHelpText()) ? 0 : 1;
    case ToolOptions::Action::AnalyseOne:
        break;
    }
    if (options.format == OutputFormat::Report)
        return WriteReport(options);
    return WriteRecord(options, *options.design,
                       options.design->compute(options.input, options.record));
}
