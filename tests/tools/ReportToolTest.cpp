/*
 * Runs the tool as a user would and checks the text report, the reading of arguments, the designs,
 * the help and the exit status. The report is compared byte for byte with the one ExpectedReport
 * builds from the library in this process, and records are taken apart with TsvRecord. Throughout,
 * status 0 means success, 1 a failed calculation or output that could not be written, and 2 a
 * refused command line. A refusal is also judged by its message, which should lead the user to the
 * argument at fault.
 */
#include "analysis/report/Report.h"

#include "analysis/report/TableAnalysis.h"
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The analysis has to come before BuildReport, which only writes out what the table holds. The '.'
// is the decimal point of the numbers.
std::string ExpectedReport(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    TTableAnalysis table = TTableAnalysis::OfCounts({a, b, c, d});
    AnalyseWholeTable(table);
    return BuildReport(table, '.');
}

TEST(ReportToolTest, WritesTheReportAsTheWindowCopiesIt) {
    // The report is the format without any option, and both spellings of the option must give the
    // same bytes.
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
    // Tool and expectation rest on the same library and would change together, so this literal
    // ties them to a known value. Lines end in carriage return and line feed.
    EXPECT_NE(ExpectedReport(40, 15, 15, 3).find("\r\nP2=0.284303717960563\r\n"),
              std::string::npos);
}

TEST(ReportToolTest, AcceptsSignsLeadingZerosAndTheWholeRange) {
    // The leading zero doesn't make an octal number: 015 is 15, not 13.
    EXPECT_EQ(RunTool({"+40", "015", "15", "3"}).out, ExpectedReport(40, 15, 15, 3));
    const ProcessResult run = RunTool({"-2147483648", "2147483647", "1", "1"});
    // In C++ -2147483648 is a minus before 2147483648, which doesn't fit an int; the subtraction
    // reaches the lowest count without leaving the type.
    EXPECT_EQ(run.out, ExpectedReport(-2147483647 - 1, 2147483647, 1, 1));
    EXPECT_NE(run.out.find("\r\na=-2147483648\r\nb=2147483647\r\n"), std::string::npos);
}

// A failing step leaves the report as it stands: here the expected
// frequencies and results of the initial, all-zero record.
TEST(ReportToolTest, FailingStepPrintsTheReportThenTheMessage) {
    // Only the first row is empty, so n and Ec = 10 * 5 / 10 = 5 are calculated before chisq
    // fails. The zeros after CHISQ and P are initial values and not results; the record formats
    // write NA there.
    const ProcessResult zeroRow = RunTool({"0", "0", "5", "5"});
    EXPECT_EQ(zeroRow.status, 1);
    EXPECT_EQ(zeroRow.err, "0 による浮動小数点数除算\n");
    EXPECT_NE(zeroRow.out.find("\r\nn  =10\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\nEc=5\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\n[CHISQ]\r\nCHISQ=0\r\nP=0\r\n"), std::string::npos);

    // With n = 0 the expected values fail already, so Ea=0 and condition=NG are initial values
    // too.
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
        // On Linux /dev/full can be opened, but writes to it fail as on a full disk. As output may
        // be buffered, such a failure can show as late as the final flush, and the short help and
        // version texts are no exception.
        ProcessIo full;
        full.outputPath = "/dev/full";
        ProcessIo closed;
        closed.outputClosed = true;
        for (const ProcessIo& io : {full, closed}) {
            const ProcessResult run = RunTool(args, io);
            // Only the first of the two has a path, which tells them apart in the message.
            const std::string shown = testing::PrintToString(args) + (io.outputPath ? " full" : "");
            EXPECT_EQ(run.status, 1) << shown;
            // Only the start is compared, since the reason after the colon differs between the two
            // cases.
            EXPECT_EQ(run.err.rfind("fourfold-report: cannot write to standard output: ", 0), 0u)
                << shown << ": " << run.err;
        }
    }
}

TEST(ReportToolTest, RefusesAnythingButFourIntegerCountsAndKnownOptions) {
    // A count is a signed 32-bit integer, and 2147483648 and -2147483649 are one past its ends.
    // The whole argument has to be a number: "3x" isn't read as 3, nor "0x10" as 16. Among the
    // later rows are combinations that don't go together, such as --batch with four counts or with
    // the text report, and --prevalence without the diagnostic design.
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
        // Needed before the next check: for an empty text both find and size() - 1 give npos, and
        // the comparison would pass.
        ASSERT_FALSE(run.err.empty()) << shown;
        // The first line feed is also the last character, so the message is exactly one line.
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
    // The record is there although the status is 1, and it shows that -3 was read as the first
    // count.
    EXPECT_EQ(TsvRecord(Lines(negative.out)[0], Lines(negative.out)[1]).at("a"), "-3");

    // The named text is the refused argument in its quotes. After "--" even --format is taken for
    // a count, and a bad one; --batch takes one file, so the second name is the one refused.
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

// The paired and diagnostic designs write their own fields after a b c d n,
// for one table and a batch, and their own text report; the prevalence is
// the diagnostic design's option only.
TEST(ReportToolTest, EachDesignWritesItsOwnRecords) {
    const ProcessResult paired =
        RunTool({"--design", "paired", "--format", "tsv", "1", "1", "7", "12"});
    EXPECT_EQ(paired.status, 0);
    const auto record = TsvRecord(Lines(paired.out)[0], Lines(paired.out)[1]);
    EXPECT_EQ(record.at("n"), "21");
    // The test uses the two discordant counts, 1 and 7: chisq is (1 - 7)^2 / 8 = 4.5. The exact
    // probability is 2 * (1 + 8) / 256 = 0.0703125, and the mid-p takes off the point probability
    // 8/256, which leaves 0.0390625.
    EXPECT_EQ(record.at("mcnemar_chisq"), "4.5");
    EXPECT_EQ(record.at("mcnemar_exact_two_sided"), "0.0703125");
    EXPECT_EQ(record.at("mcnemar_midp_two_sided"), "0.0390625");
    EXPECT_EQ(record.at("error"), "");

    ProcessIo io;
    io.input = "1 1 7 12\n";
    // A batch of one table, read from standard input, gives the same header and line as the table
    // given as arguments.
    EXPECT_EQ(RunTool({"--batch", "--design=paired"}, io).out, paired.out);

    const ProcessResult report = RunTool({"--design", "paired", "1", "1", "7", "12"});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out.rfind("[DESIGN]\r\ndesign=paired\r\nconf_level=0.95\r\n", 0), 0u);
    EXPECT_NE(report.out.find("\r\nmcnemar_exact_two_sided=0.0703125\r\n"), std::string::npos);

    const ProcessResult diagnostic = RunTool({"--design", "diagnostic", "--prevalence", "0.1",
                                              "--format", "tsv", "40", "15", "15", "3"});
    EXPECT_EQ(diagnostic.status, 0);
    const auto accuracy = TsvRecord(Lines(diagnostic.out)[0], Lines(diagnostic.out)[1]);
    EXPECT_EQ(accuracy.at("sensitivity"), "0.72727272727272727"); // 40/55
    EXPECT_NE(accuracy.at("ppv_at"), "NA");
    // Leaving out the prevalence is no error: the field that needs it stays in the record as NA.
    const ProcessResult withoutPrevalence =
        RunTool({"--design", "diagnostic", "--format", "tsv", "40", "15", "15", "3"});
    const std::vector<std::string> lines = Lines(withoutPrevalence.out);
    EXPECT_EQ(TsvRecord(lines[0], lines[1]).at("ppv_at"), "NA");

    // The first command has a good prevalence but the wrong design; the others have the right
    // design but a bad value. All must name the option.
    for (const std::vector<std::string>& refused : {
             std::vector<std::string>{"--design", "paired", "--prevalence", "0.1", "1", "1", "7",
                                      "12"},
             std::vector<std::string>{"--design", "diagnostic", "--prevalence", "1.5", "1", "1",
                                      "7", "12"},
             std::vector<std::string>{"--design", "diagnostic", "--prevalence", "x", "1", "1", "7",
                                      "12"},
         }) {
        const ProcessResult run = RunTool(refused);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(refused);
        EXPECT_NE(run.err.find("--prevalence"), std::string::npos) << run.err;
    }
}

TEST(ReportToolTest, RefusesAConfidenceLevelOutsideZeroToOne) {
    // Both ends are excluded, and 95 isn't taken for a percentage. The last value is above 0 as
    // written but too small for a long double, so that it becomes 0 when converted.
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
    // Each design's list of fields is the header of its tsv, name for name.
    const std::string intro = "Fields of tsv and json under --design ";
    std::size_t designs = 0;
    // Each round takes one design: its name runs from the end of the intro to the comma, and its
    // list starts on the next line. Searching on from at + 1 finds the next intro and not the same
    // one again.
    for (std::size_t at = help.out.find(intro); at != std::string::npos;
         at = help.out.find(intro, at + 1), ++designs) {
        const std::size_t nameEnd = help.out.find(',', at);
        const std::string design = help.out.substr(at + intro.size(), nameEnd - at - intro.size());
        const std::size_t from = help.out.find('\n', at) + 1;
        std::size_t to = from;
        // The list is the run of lines indented by two spaces, and the first line without the
        // indent ends it. Help text that changes this layout has to change this loop too.
        while (to < help.out.size() && help.out.compare(to, 2, "  ") == 0)
            to = help.out.find('\n', to) + 1;
        std::istringstream names(help.out.substr(from, to - from));
        std::vector<std::string> inHelp;
        for (std::string name; names >> name;)
            inHelp.push_back(name);
        // The name from the help must be one that --design accepts, or there is no header to
        // compare with and at(0) throws.
        const ProcessResult run =
            RunTool({"--design", design, "--format", "tsv", "1", "1", "7", "12"});
        std::istringstream header(Lines(run.out).at(0));
        std::vector<std::string> inHeader;
        for (std::string name; std::getline(header, name, '\t');)
            inHeader.push_back(name);
        // Order counts as well as the names: a field moved in the header has to move in the help.
        EXPECT_EQ(inHelp, inHeader) << design;
    }
    // If the intro were reworded, the loop would find nothing and check nothing; this keeps the
    // test from passing then.
    EXPECT_GE(designs, 1u);

    const ProcessResult version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    // The macro is a string literal that the compiler joins with its neighbours, so the tests must
    // be built with the same version as the tool.
    EXPECT_EQ(version.out, "fourfold-report " FOURFOLD_VERSION "\n");
}

} // namespace
