#include "analysis/report/Report.h"

#include "analysis/report/TableAnalysis.h"
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ExpectedReport(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    TTableAnalysis table = TTableAnalysis::OfCounts({a, b, c, d});
    AnalyseWholeTable(table);
    return BuildReport(table, '.');
}

TEST(ReportToolTest, WritesTheReportAsTheWindowCopiesIt) {
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{}, std::vector<std::string>{"--format", "report"},
          std::vector<std::string>{"--format=report"}}) {
        std::vector<std::string> args = format;
        args.insert(args.end(), {"40", "15", "15", "3"});
        const ProcessResult run = RunTool(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ExpectedReport(40, 15, 15, 3)) << testing::PrintToString(format);
    }
    EXPECT_NE(ExpectedReport(40, 15, 15, 3).find("\r\nP2=0.284303717960563\r\n"),
              std::string::npos);
}

TEST(ReportToolTest, AcceptsSignsLeadingZerosAndTheWholeRange) {
    EXPECT_EQ(RunTool({"+40", "015", "15", "3"}).out, ExpectedReport(40, 15, 15, 3));
    const ProcessResult run = RunTool({"-2147483648", "2147483647", "1", "1"});
    EXPECT_EQ(run.out, ExpectedReport(-2147483647 - 1, 2147483647, 1, 1));
    EXPECT_NE(run.out.find("\r\na=-2147483648\r\nb=2147483647\r\n"), std::string::npos);
}

// A failing step leaves the report as it stands: here the expected
// frequencies and results of the initial, all-zero record.
TEST(ReportToolTest, FailingStepPrintsTheReportThenTheMessage) {
    const ProcessResult zeroRow = RunTool({"0", "0", "5", "5"});
    EXPECT_EQ(zeroRow.status, 1);
    EXPECT_EQ(zeroRow.err, "0 による浮動小数点数除算\n");
    EXPECT_NE(zeroRow.out.find("\r\nn  =10\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\nEc=5\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\n[CHISQ]\r\nCHISQ=0\r\nP=0\r\n"), std::string::npos);

    const ProcessResult allZero = RunTool({"0", "0", "0", "0"});
    EXPECT_EQ(allZero.status, 1);
    EXPECT_EQ(allZero.err, "不正な浮動小数点数演算命令\n");
    EXPECT_NE(allZero.out.find("\r\nn  =0\r\n[EXPECTED VALUES]\r\nEa=0\r\n"), std::string::npos);
    EXPECT_NE(allZero.out.find("\r\ncondition=NG\r\n"), std::string::npos);
}

// Output lost on a full disk or a closed pipe used to end with exit status 0
// (the report before it was checked, --help and --version until now).
TEST(ReportToolTest, UnwritableOutputIsAFailure) {
    const std::vector<std::vector<std::string>> commands = {
        {"40", "15", "15", "3"},
        {"--format", "tsv", "40", "15", "15", "3"},
        {"--format", "json", "40", "15", "15", "3"},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : commands) {
        ProcessIo full;
        full.outputPath = "/dev/full";
        ProcessIo closed;
        closed.outputClosed = true;
        for (const ProcessIo& io : {full, closed}) {
            const ProcessResult run = RunTool(args, io);
            const std::string shown = testing::PrintToString(args) + (io.outputPath ? " full" : "");
            EXPECT_EQ(run.status, 1) << shown;
            EXPECT_EQ(run.err.rfind("fourfold-report: cannot write to standard output: ", 0), 0u)
                << shown << ": " << run.err;
        }
    }
}

TEST(ReportToolTest, RefusesAnythingButFourIntegerCountsAndKnownOptions) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"40", "15", "15"},
        {"40", "15", "15", "3", "1"},
        {"abc", "15", "15", "3"},
        {"40", "1.5", "15", "3"},
        {"40", "15", "", "3"},
        {"40", "15", "15", " 3"},
        {"40", "15", "15", "3x"},
        {"40", "15", "15", "0x10"},
        {"+-5", "15", "15", "3"},
        {"-", "15", "15", "3"},
        {"2147483648", "15", "15", "3"},
        {"40", "15", "15", "-2147483649"},
        {"--verbose", "40", "15", "15", "3"},
        {"--format", "xml", "40", "15", "15", "3"},
        {"40", "15", "15", "3", "--format"},
        {"--threads", "0", "--batch"},
        {"--threads=many", "--batch"},
        {"--batch", "tables.txt", "40", "15", "15", "3"},
        {"--batch", "--format", "report"},
        {"--design", "bayesian", "40", "15", "15", "3"},
        {"--prevalence", "0.3", "40", "15", "15", "3"},
    };
    for (const auto& args : refused) {
        const ProcessResult run = RunTool(args);
        const std::string shown = testing::PrintToString(args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown;
    }
}

// As a user of GNU tools expects: the counts or the batch input may stand
// anywhere among the options, "--" ends the options, an argument that reads
// as a number is a count, and a refused argument is named.
TEST(ReportToolTest, TakesArgumentsAsGnuToolsDo) {
    const std::string table = RunTool({"--format", "tsv", "40", "15", "15", "3"}).out;
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"40", "15", "--format", "tsv", "15", "3"},
             std::vector<std::string>{"--format=tsv", "--", "40", "15", "15", "3"},
         })
        EXPECT_EQ(RunTool(args).out, table) << testing::PrintToString(args);
    // A table (whose steps fail for its n of 0), not an option.
    const ProcessResult negative = RunTool({"--format", "tsv", "-3", "1", "1", "1"});
    EXPECT_EQ(negative.status, 1);
    EXPECT_EQ(TsvRecord(Lines(negative.out)[0], Lines(negative.out)[1]).at("a"), "-3");

    const struct {
        std::vector<std::string> args;
        const char* named;
    } refused[] = {
        {{"-x", "40", "15", "15", "3"}, "'-x'"},
        {{"40", "15", "15", "3", "7"}, "'7'"},
        {{"--batch", "a.txt", "b.txt"}, "'b.txt'"},
        {{"--bogus=1", "40", "15", "15", "3"}, "'--bogus=1'"},
        {{"--", "--format", "15", "15", "3"}, "'--format'"},
    };
    for (const auto& r : refused) {
        const ProcessResult run = RunTool(r.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(r.args);
        EXPECT_NE(run.err.find(r.named), std::string::npos) << run.err;
    }
}

TEST(ReportToolTest, RefusesAConfidenceLevelOutsideZeroToOne) {
    for (const std::string level :
         {"0", "1", "1.5", "-0.5", "95", "abc", "", "0.95x", " 0.95", "nan", "inf", "1e-5000"}) {
        const ProcessResult run =
            RunTool({"--format", "tsv", "--conf-level", level, "1", "2", "3", "4"});
        EXPECT_EQ(run.status, 2) << level;
        EXPECT_EQ(run.out, "") << level;
        EXPECT_EQ(run.err.rfind("fourfold-report: --conf-level takes a number between 0 and 1", 0),
                  0u)
            << level << ": " << run.err;
    }
    EXPECT_EQ(RunTool({"--conf-level=0.99", "--format=tsv", "1", "2", "3", "4"}).status, 0);
}

TEST(ReportToolTest, HelpExplainsEveryOptionAndVersionNamesTheRelease) {
    const ProcessResult help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: fourfold-report", 0), 0u);
    for (const char* topic :
         {"--format report", "--format tsv", "--format json", "--conf-level", "--batch [FILE]",
          "--threads", "--version", "NA", "Inf", "-Inf", "Exit status"})
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
    // The list of fields is the header of tsv, name for name.
    const std::string listed = "Fields of tsv and json, in this order:\n";
    const std::size_t from = help.out.find(listed), to = help.out.find("Counts and totals");
    ASSERT_NE(from, std::string::npos);
    std::istringstream names(help.out.substr(from + listed.size(), to - from - listed.size()));
    std::istringstream header(FieldNamesLine);
    std::vector<std::string> inHelp, inHeader;
    for (std::string name; names >> name;)
        inHelp.push_back(name);
    for (std::string name; std::getline(header, name, '\t');)
        inHeader.push_back(name);
    EXPECT_EQ(inHelp, inHeader);

    const ProcessResult version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "fourfold-report " FOURFOLD_VERSION "\n");
}

} // namespace
