// fourfold-report: analyses one 2x2 table, or a batch of them, for scripts.
// The report format is byte for byte what the window's Copy command puts on
// the clipboard, with "." as the decimal separator whatever the locale.

#include "analysis/report/Report.h"

#include "analysis/numeric/Errors.h"
#include "analysis/report/TableAnalysis.h"
#include "tools/BatchRun.h"
#include "tools/HelpText.h"
#include "tools/StandardOutput.h"
#include "tools/ToolOptions.h"

#include <csignal>
#include <cstdio>

namespace {

int WriteReport(const std::array<std::int32_t, 4>& counts) {
    TTableAnalysis table;
    table.a = counts[0];
    table.b = counts[1];
    table.c = counts[2];
    table.d = counts[3];
    try {
        AnalyseWholeTable(table);
    } catch (const Exception& error) {
        WriteStandardOutput(BuildReport(table, '.'));
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return WriteStandardOutput(BuildReport(table, '.')) ? 0 : 1;
}

int WriteRecord(const ToolOptions& options) {
    const TableRecord record = AnalysedTableRecord(options.counts, options.confidenceLevel);
    std::string text = RecordHeader(options.format);
    AppendRecord(options.format, text, record);
    return WriteStandardOutput(text) && RecordError(record).empty() ? 0 : 1;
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
        return WriteStandardOutput(HelpText) ? 0 : 1;
    case ToolOptions::Action::Version:
        return WriteStandardOutput("fourfold-report " FOURFOLD_VERSION "\n") ? 0 : 1;
    case ToolOptions::Action::Batch:
        return RunBatch(options);
    case ToolOptions::Action::AnalyseOne:
        break;
    }
    return options.format == OutputFormat::Report ? WriteReport(options.counts)
                                                  : WriteRecord(options);
}
