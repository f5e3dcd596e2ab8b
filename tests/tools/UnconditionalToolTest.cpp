/*
 * Finds out what the --unconditional flag changes by running the report tool on one table with and
 * without it. The tests take the added part out of the output and require the rest to be the same,
 * in tsv, in json and in the report, which is also compared with one built in this process.
 * UnconditionalNames supplies the names and their order for these checks. A table the tests cannot
 * handle gives an error record and status 1, while the flag with another design is refused with
 * status 2.
 */
#include "analysis/report/Report.h"
#include "analysis/report/TableAnalysis.h"
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The order matters as well as the names: the tsv header and the report's section are both checked
// against this sequence.
const std::vector<std::string> UnconditionalNames = {"boschloo_two_sided",
                                                     "boschloo_less",
                                                     "boschloo_greater",
                                                     "boschloo_statistic_two_sided",
                                                     "barnard_two_sided",
                                                     "barnard_less",
                                                     "barnard_greater",
                                                     "barnard_z",
                                                     "barnard_unpooled_two_sided",
                                                     "barnard_unpooled_less",
                                                     "barnard_unpooled_greater",
                                                     "barnard_unpooled_z"};

// Puts a tab before each name and none after the last, so that the result fits into a header just
// ahead of a column that brings its own tab.
std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined.append("\t").append(name);
    return joined;
}

// 7, 8 / 12, 3: the observed table ties with (3, 8) in Barnard's Z, which a
// comparison in floating point drops.
const std::vector<std::string> Table = {"7", "8", "12", "3"};

// Options come first and the counts last. Without a second argument the counts are those of Table.
std::vector<std::string> With(std::vector<std::string> options,
                              const std::vector<std::string>& counts = Table) {
    options.insert(options.end(), counts.begin(), counts.end());
    return options;
}

TEST(UnconditionalToolTest, TheFlagAddsTheTestsAfterEveryOtherField) {
    const ProcessResult off = RunTool(With({"--format", "tsv"}));
    const ProcessResult on = RunTool(With({"--format", "tsv", "--unconditional"}));
    EXPECT_EQ(off.status, 0);
    EXPECT_EQ(on.status, 0) << on.out;
    const std::vector<std::string> offLines = Lines(off.out), onLines = Lines(on.out);
    ASSERT_EQ(offLines.size(), 2u);
    ASSERT_EQ(onLines.size(), 2u);
    EXPECT_EQ(offLines[0], FieldNamesLine);
    std::string expectedHeader = FieldNamesLine;
    // The header ends in a tab and "error", so its size less that text's is the place where the
    // new columns must stand.
    expectedHeader.insert(expectedHeader.size() - std::string("\terror").size(),
                          JoinedNames(UnconditionalNames));
    EXPECT_EQ(onLines[0], expectedHeader);

    auto withTests = TsvRecord(onLines[0], onLines[1]);
    const auto without = TsvRecord(offLines[0], offLines[1]);
    // The published value, at the precision it is printed.
    EXPECT_NEAR(std::stod(withTests.at("barnard_less")), 0.0341092, 5e-8);
    EXPECT_EQ(withTests.at("error"), "");
    // With the added fields erased, the two maps must be equal, so the flag may not alter, add or
    // drop another field.
    for (const std::string& name : UnconditionalNames)
        withTests.erase(name);
    EXPECT_EQ(withTests, without);

    // Json: the same members in the same order, the unchanged ones first.
    const std::string jsonOff = RunTool(With({"--format", "json"})).out;
    const std::string jsonOn = RunTool(With({"--format", "json", "--unconditional"})).out;
    // Where the error member begins without the flag is where the first new member must begin with
    // it. The text before that place is compared unchanged.
    const std::size_t errorAt = jsonOff.find(",\"error\":");
    ASSERT_NE(errorAt, std::string::npos);
    EXPECT_EQ(jsonOn.substr(0, errorAt), jsonOff.substr(0, errorAt));
    EXPECT_EQ(jsonOn.find(",\"boschloo_two_sided\":"), errorAt);
    EXPECT_LT(jsonOn.find(",\"barnard_unpooled_z\":"), jsonOn.find(",\"error\":"));
}

TEST(UnconditionalToolTest, TheReportGetsItsSectionAfterTheWindowsReport) {
    // The same counts as Table, analysed in this process. The tool's default output must equal
    // that report exactly.
    TTableAnalysis table = TTableAnalysis::OfCounts({7, 8, 12, 3});
    AnalyseWholeTable(table);
    const std::string windowReport = BuildReport(table, '.');
    EXPECT_EQ(RunTool(Table).out, windowReport);

    const ProcessResult run = RunTool(With({"--unconditional"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // This must hold before going on, as the next line cuts off the report by its length alone.
    ASSERT_EQ(run.out.rfind(windowReport, 0), 0u);
    std::string section = run.out.substr(windowReport.size());
    ASSERT_EQ(section.rfind("[UNCONDITIONAL TESTS]\r\n", 0), 0u) << section;
    section.erase(0, std::string("[UNCONDITIONAL TESTS]\r\n").size());
    // Each pass checks that the rest starts with the next name and then removes that line with its
    // two end characters. A missing, extra or misplaced line shows up here or as text left over
    // below.
    for (const std::string& name : UnconditionalNames) {
        EXPECT_EQ(section.rfind(name + "=", 0), 0u) << section;
        section.erase(0, section.find("\r\n") + 2);
    }
    EXPECT_EQ(section, "");
}

// Beyond the largest table the tests are NA and the error says so; an error
// of another step comes first, joined by "; ".
TEST(UnconditionalToolTest, ErrorsOfTheTestsJoinTheRecordsError) {
    // The first table has a total of 20001 and fails in the unconditional tests. The second has a
    // negative count, which another step reports too, so its expected text begins with the
    // separator. The -3 is read as a count and not as an option, since the run ends in a record
    // with status 1.
    const struct {
        std::vector<std::string> counts;
        const char* error;
    } cases[] = {
        {{"5000", "5001", "5000", "5000"}, "too large for the unconditional test"},
        {{"-3", "1", "1", "1"}, "; a count is negative"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunTool(With({"--format=tsv", "--unconditional"}, c.counts));
        EXPECT_EQ(run.status, 1) << c.error;
        const auto record = TsvRecord(Lines(run.out).at(0), Lines(run.out).at(1));
        const std::string& error = record.at("error");
        // Only the end of the error is fixed, as the text of an earlier step may stand before it.
        // The next check makes sure that no separator is written when nothing comes before.
        EXPECT_TRUE(error.ends_with(c.error)) << error;
        EXPECT_NE(error.rfind("; ", 0), 0u) << error;
        EXPECT_EQ(record.at("boschloo_two_sided"), "NA");
    }
}

// The counts are the same for each design, and the text looked for ends just before the design
// would be named, so one check serves the three.
TEST(UnconditionalToolTest, TheFlagIsTheIndependentDesignsOnly) {
    for (const char* design : {"paired", "diagnostic", "stratified"}) {
        const ProcessResult run = RunTool(With({"--design", design, "--unconditional"}));
        EXPECT_EQ(run.status, 2) << design;
        EXPECT_NE(run.err.find("--unconditional is no option of the"), std::string::npos)
            << run.err;
    }
}

} // namespace
