/*
 * Runs the report tool with the stratified design and compares its exit status, standard output
 * and standard error with expected text. Counts reach the tool either as arguments, through
 * Stratified and RunTool, or as lines of standard input, through RunStratifiedBatch. TsvRecords
 * turns tab-separated output into maps keyed by column name, so that a check can ask for a column
 * wherever it stands. The tests expect status 0 for a clean run, 1 when a batch holds an error
 * record, and 2 with an empty standard output for refused arguments.
 */
#include "analysis/numeric/NumberFormat.h"
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Doll and Hill's smokers among cases and controls, in two strata by sex.
const std::vector<std::string> DollHill = {"647", "622", "2", "27", "41", "28", "19", "32"};

// The design goes ahead of the caller's arguments. The vector is a copy, so a shared constant such
// as DollHill stays as it is.
std::vector<std::string> Stratified(std::vector<std::string> args) {
    args.insert(args.begin(), {"--design", "stratified"});
    return args;
}

// The tool sees the design first, then the batch flag, then the caller's arguments, because each
// insertion is made at the front.
ProcessResult RunStratifiedBatch(const std::string& input, std::vector<std::string> args = {}) {
    ProcessIo io;
    io.input = input;
    args.insert(args.begin(), "--batch");
    return RunTool(Stratified(std::move(args)), io);
}

// Pairs each line after the first with the header line. Output of a header alone gives an empty
// vector, and so does empty output, since the loop then never reaches the header.
std::vector<std::map<std::string, std::string>> TsvRecords(const std::string& out) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::map<std::string, std::string>> records;
    for (std::size_t k = 1; k < lines.size(); ++k)
        records.push_back(TsvRecord(lines.at(0), lines[k]));
    return records;
}

// The record's values but its name and error, which tell where it came from.
std::map<std::string, std::string> Values(std::map<std::string, std::string> record) {
    record.erase("name");
    record.erase("error");
    return record;
}

TEST(StratifiedToolTest, ASetOnTheCommandLine) {
    std::vector<std::string> tsvArgs = Stratified(DollHill);
    tsvArgs.insert(tsvArgs.begin(), {"--format", "tsv"});
    const ProcessResult tsv = RunTool(tsvArgs);
    EXPECT_EQ(tsv.status, 0) << tsv.out;
    const auto records = TsvRecords(tsv.out);
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    // A backward search limited to position 0 can match only at the start, so this tests a prefix:
    // the first columns and their order.
    EXPECT_EQ(Lines(tsv.out)[0].rfind("name\tstrata\tn\tor_mh\tor_mh_lower\t", 0), 0u);
    EXPECT_EQ(record.at("name"), "");
    EXPECT_EQ(record.at("strata"), "2");
    // The first stratum holds 647 + 622 + 2 + 27 = 1298 and the second 41 + 28 + 19 + 32 = 120,
    // together 1418.
    EXPECT_EQ(record.at("n"), "1418");
    EXPECT_NEAR(std::stod(record.at("or_mh")), 4.523915, 5e-7); // as published
    EXPECT_EQ(record.at("error"), "");

    // The report is the default for a set, its strata on a line each.
    const ProcessResult report = RunTool(Stratified(DollHill));
    EXPECT_EQ(report.status, 0) << report.err;
    // The first stratum's odds ratio is 647 * 27 / (622 * 2) = 17469 / 1244. It is written by
    // FormatGeneral, so the expected text has as many digits as that function gives.
    EXPECT_EQ(report.out.rfind("[DESIGN]\r\ndesign=stratified\r\nconf_level=0.95\r\n"
                               "[SAMPLE VALUES]\r\nstrata=2\r\nn=1418\r\n[STRATA]\r\n"
                               "stratum=1 a=647 b=622 c=2 d=27 or_sample=" +
                                   FormatGeneral(17469.0L / 1244, '.') + " or_woolf_lower=",
                               0),
              0u)
        << report.out;
    // The search text runs across the line end, so the second stratum must follow directly on the
    // first one's Haldane flag.
    EXPECT_NE(report.out.find(" haldane=false\r\nstratum=2 a=41 b=28 c=19 d=32 "),
              std::string::npos);
    for (const char* section : {"\r\n[MANTEL-HAENSZEL]\r\nor_mh=4.5239", "\r\n[EXACT]\r\n"})
        EXPECT_NE(report.out.find(section), std::string::npos) << section;
}

// Consecutive lines of one name form a set; a name that comes back after
// another set starts a new one; a bad line makes its set's record an error
// that names it, and a line without a name is a set of its own.
TEST(StratifiedToolTest, ABatchFormsASetOfConsecutiveLinesOfOneName) {
    const ProcessResult run = RunStratifiedBatch("stratum a b c d\n"
                                                 "smoking 647 622 2 27\n"
                                                 "smoking,41,28,19,32\n"
                                                 "other 1 2 3 4\n"
                                                 "other 1 x 3 4\n"
                                                 "other 5 6 7 8\n"
                                                 "smoking\t647\t622\t2\t27\n"
                                                 ",1,2,3,4\n"
                                                 "smoking 41 28 19 32\n"
                                                 "lone 1 2 3\n");
    // Three good records do not outweigh the three failed ones: the status is still 1.
    EXPECT_EQ(run.status, 1);
    const auto records = TsvRecords(run.out);
    ASSERT_EQ(records.size(), 6u) << run.out;

    // Gives the record of the same counts passed as arguments. Comparing whole maps makes the
    // batch agree with the command line in each column but the name and the error.
    const auto commandLine = [](std::vector<std::string> counts) {
        counts.insert(counts.begin(), {"--format", "tsv"});
        return TsvRecords(RunTool(Stratified(counts)).out).at(0);
    };
    EXPECT_EQ(records[0].at("name"), "smoking");
    EXPECT_EQ(Values(records[0]), Values(commandLine(DollHill)));
    EXPECT_EQ(records[2].at("name"), "smoking");
    EXPECT_EQ(Values(records[2]), Values(commandLine({"647", "622", "2", "27"})));
    EXPECT_EQ(Values(records[4]), Values(commandLine({"41", "28", "19", "32"})));

    const struct {
        std::size_t record;
        const char* name;
        const char* error;
    } failed[] = {
        {1, "other", "line 5: count 2 is not a decimal integer within the 32-bit range"},
        {3, "NA", "line 8: a field is empty"},
        {5, "lone", "line 10: expected a name and four counts, found 4 fields"},
    };
    for (const auto& f : failed) {
        EXPECT_EQ(records[f.record].at("name"), f.name);
        EXPECT_EQ(records[f.record].at("error"), f.error);
        EXPECT_EQ(records[f.record].at("or_mh"), "NA");
    }
}

// Json's rows of the kept strata; tsv writes the pooled record alone.
TEST(StratifiedToolTest, StrataRowsInJsonMarkTheHaldaneCorrection) {
    // Three strata: an ordinary one, one of zeros alone that is dropped, and 0 5 3 4, whose zero
    // cell calls for the correction. The pooled record therefore counts 2 strata.
    const std::vector<std::string> counts = {"647", "622", "2", "27", "0", "0",
                                             "0",   "0",   "0", "5",  "3", "4"};
    std::vector<std::string> json = Stratified(counts);
    json.insert(json.end(), {"--format", "json", "--strata"});
    const ProcessResult run = RunTool(json);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::size_t rows = run.out.find(R"("strata_detail":[{"a":647,"b":622,"c":2,"d":27,)");
    ASSERT_NE(rows, std::string::npos) << run.out;
    // The text starts with the end of the row before, and the search starts at the detail array,
    // so this row must follow another one there.
    const std::size_t corrected = run.out.find(R"(},{"a":0,"b":5,"c":3,"d":4,"or_sample":)", rows);
    ASSERT_NE(corrected, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("haldane":false},{)", rows), std::string::npos);
    EXPECT_NE(run.out.find(R"("haldane":true}],"error":"")", corrected), std::string::npos);
    // (1/2 4.5) / (5.5 3.5)
    const std::size_t value = run.out.find(':', corrected + 27) + 1;
    // The offset of 27 steps over the row's start up to its d, so the colon found is the one after
    // or_sample, and the value ends at the next comma. A half added to each cell gives 0.5 * 4.5 =
    // 2.25 over 5.5 * 3.5 = 19.25.
    EXPECT_TRUE(WritesValue(run.out.substr(value, run.out.find(',', value) - value),
                            MeasureValue::Of(2.25L / 19.25L)));

    std::vector<std::string> tsv = Stratified(counts);
    tsv.insert(tsv.end(), {"--format", "tsv"});
    const std::string pooled = RunTool(tsv).out;
    tsv.push_back("--strata");
    // The flag is accepted with tsv but must leave the output the same to the byte.
    EXPECT_EQ(RunTool(tsv).out, pooled);
    EXPECT_EQ(TsvRecords(pooled).at(0).at("strata"), "2");
}

// The case with x has eight counts, a multiple of four, so that it is refused for the x and not
// for their number. The reasons are parts of the message on standard error.
TEST(StratifiedToolTest, RefusesCountsNotInFoursAndTheFlagWithAnotherDesign) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } refused[] = {
        {Stratified({}), "found 0 counts"},
        {Stratified({"1", "2", "3"}), "found 3 counts"},
        {Stratified({"1", "2", "3", "4", "5"}), "found 5 counts"},
        {Stratified({"1", "2", "3", "4", "x", "6", "7", "8"}), "'x'"},
        {{"--strata", "1", "2", "3", "4"}, "--strata is no option of the independent design"},
        {{"--design", "paired", "--strata", "1", "2", "3", "4"}, "--strata"},
        {Stratified({"--strata=yes", "1", "2", "3", "4"}), "--strata takes no value"},
    };
    for (const auto& r : refused) {
        const ProcessResult run = RunTool(r.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(r.args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << run.err;
    }
}

// A set of more strata than the analysis takes is an error record, without
// holding all of its lines; the batch goes on with the next set.
TEST(StratifiedToolTest, TooManyStrataIsAnErrorRecord) {
    // There is no header here, so line numbers start with the first set. It has five strata more
    // than the limit, and the expected message gives the full 10005, so the tool must go on
    // counting to the end of the set.
    std::string input;
    for (int k = 0; k < 10'005; ++k)
        input += "big 1 0 0 1\n";
    input += "small 1 2 3 4\n";
    const ProcessResult run = RunStratifiedBatch(input);
    EXPECT_EQ(run.status, 1);
    const auto records = TsvRecords(run.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].at("name"), "big");
    EXPECT_EQ(records[0].at("error"), "lines 1-10005: too many strata: 10005, at most 10000");
    EXPECT_EQ(records[0].at("or_mh"), "NA");
    EXPECT_EQ(records[1].at("name"), "small");
    EXPECT_EQ(records[1].at("error"), "");
}

} // namespace
