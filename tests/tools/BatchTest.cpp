/*
 * Runs the report tool as a separate process in batch mode and checks its exit status, standard
 * output and standard error. The output starts with a line of field names, followed by one record
 * for each table or bad line, so record k belongs at index k + 1. Good records are compared with
 * what the single-table run prints for the same counts. The rest covers input order under threads,
 * failing reads and writes, and the progress display.
 */
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

ProcessResult RunBatch(const std::string& input, std::vector<std::string> args = {}) {
    args.insert(args.begin(), "--batch");
    ProcessIo io;
    io.input = input;
    return RunTool(args, io);
}

// The record line of one table as the single-table tsv format writes it.
std::string SingleRecord(const std::string& a, const std::string& b, const std::string& c,
                         const std::string& d) {
    return Lines(RunTool({"--format", "tsv", a, b, c, d}).out).at(1);
}

// The counts of a batch of many distinct tables, one line each.
std::string ManyTables(int count) {
    std::string input;
    // The first count is k itself, which makes the tables distinct whatever the remainders are: k
    // = 20 gives 20, 6, 7 and 3.
    for (int k = 1; k <= count; ++k)
        input += std::to_string(k) + "\t" + std::to_string(k % 7) + "\t" + std::to_string(k % 13) +
                 "\t3\n";
    return input;
}

TEST(BatchTest, SkipsCommentsBlankLinesAndAHeaderAndTakesEachSeparator) {
    const ProcessResult run = RunBatch("# tables of the study\n"
                                       "\n"
                                       "   \t\n"
                                       "a\tb\tc\td\n"
                                       "40\t15\t15\t3\n"
                                       "40,15,15,3\n"
                                       "40 15 15 3\n"
                                       "  40 , 15,15 ,\t3 \r\n"
                                       "# more\n"
                                       "+40  015\t 15 3");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // Ten input lines leave five tables: two comments, two blank lines and the header give no
    // record. The last table has no line end, and its +40 and 015 read as 40 and 15.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], FieldNamesLine);
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(lines[k], SingleRecord("40", "15", "15", "3")) << k;
}

// Empty fields among the words of a first line do not make it a table.
TEST(BatchTest, AHeaderWithEmptyFieldsIsAHeader) {
    const ProcessResult run = RunBatch("a,,b,c\n40,15,15,3\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out).size(), 2u);
}

// Each bad line gets a record of its own: its line number and reason, every
// value NA; the run goes on and ends with status 1.
TEST(BatchTest, ABadLineGetsARecordWithItsNumberAndTheRunGoesOn) {
    const std::string longLine(5000, '1');
    const ProcessResult run = RunBatch("1 2 3 4\n"
                                       "a b c d\n"
                                       "1 2 3\n"
                                       "1 2 3 4 5\n"
                                       "1,,3,4\n"
                                       "1 2 3 4,\n"
                                       "1 2 3 2147483648\n"
                                       "1.5 2 3 4\n" +
                                       longLine +
                                       "\n"
                                       "0 0 0 0\n"
                                       "40 15 15 3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 12u);
    const std::vector<std::string> errors = {
        "",
        "line 2: count 1 is not a decimal integer within the 32-bit range",
        "line 3: expected four counts, found 3 fields",
        "line 4: expected four counts, found 5 fields",
        "line 5: a field is empty",
        "line 6: a field is empty",
        "line 7: count 4 is not a decimal integer within the 32-bit range",
        "line 8: count 1 is not a decimal integer within the 32-bit range",
        "line 9: longer than 4096 characters",
        "line 10: 不正な浮動小数点数演算命令",
        "",
    };
    for (std::size_t k = 0; k < errors.size(); ++k) {
        const auto record = TsvRecord(lines[0], lines[k + 1]);
        EXPECT_EQ(record.at("error"), errors[k]) << k;
        if (k < 1 || k > 8)
            continue;
        for (const auto& [name, value] : record)
            EXPECT_TRUE(name == "error" || value == "NA") << name << " of line " << k + 1;
    }
    EXPECT_EQ(lines[1], SingleRecord("1", "2", "3", "4"));
    EXPECT_EQ(lines[11], SingleRecord("40", "15", "15", "3"));
}

TEST(BatchTest, JsonWritesOneStrictObjectALine) {
    const ProcessResult run = RunBatch("40 15 15 3\nx\n0 0 0 0\n", {"--format", "json"});
    EXPECT_EQ(run.status, 1);
    ProcessIo io;
    io.input = run.out;
    // Python's json module accepts NaN and Infinity unless parse_constant refuses them, so status
    // 0 shows that the output has neither. For p the script prints the type name of a number but
    // the text of a string, which tells a computed value from "NA" without fixing its digits.
    const ProcessResult parsed = RunProgram(
        {FOURFOLD_PYTHON3, "-c",
         "import json, sys\n"
         "def refuse(literal): raise ValueError(literal)\n"
         "for line in sys.stdin:\n"
         "    record = json.loads(line, parse_constant=refuse)\n"
         "    p = record['chisq_p']\n"
         "    print(len(record), record['a'], p if isinstance(p, str) else type(p).__name__,\n"
         "          record['error'], sep='|')\n"},
        io);
    EXPECT_EQ(parsed.status, 0) << parsed.err;
    EXPECT_EQ(parsed.out, "55|40|float|\n"
                          "55|NA|NA|line 2: expected four counts, found 1 field\n"
                          "55|0|NA|line 3: 不正な浮動小数点数演算命令\n");
}

// Each line a distinct table: a record out of place or missing shows in the
// counts. A file and standard input give the same output.
TEST(BatchTest, ManyTablesOnSeveralThreadsKeepTheirInputOrder) {
    const int count = 20000;
    const std::string input = ManyTables(count);
    // mkstemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char path[] = "/tmp/fourfold-batch-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fd);

    const ProcessResult fromInput = RunBatch(input, {"--threads", "4"});
    // The thread count differs from the run above and is written with an equals sign, so equal
    // output covers both spellings and shows that the count does not matter.
    const ProcessResult fromFile = RunTool({"--batch", path, "--threads=3"});
    unlink(path);
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.err, "");
    EXPECT_EQ(fromFile.out, fromInput.out);

    const std::vector<std::string> lines = Lines(fromInput.out);
    ASSERT_EQ(lines.size(), count + 1u);
    const std::vector<std::string> tables = Lines(input);
    for (int k = 0; k < count; ++k) {
        const std::vector<std::string> fields = TabFields(lines[k + 1]);
        ASSERT_GE(fields.size(), 4u);
        // A record begins with its four counts, so joining them with tabs gives back the input
        // line that ManyTables wrote.
        ASSERT_EQ(fields[0] + "\t" + fields[1] + "\t" + fields[2] + "\t" + fields[3], tables[k])
            << "record " << k;
    }
}

TEST(BatchTest, AClosedPipeOrAFullDiskEndsTheRunWithStatusOne) {
    ProcessIo head;
    // The input is large so that the tool still has records to write after the reader has taken
    // the first line and gone. A short output could fit in the pipe and end without an error.
    head.input = ManyTables(20000);
    head.firstLineOnly = true;
    const ProcessResult closed = RunTool({"--batch"}, head);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.out, std::string(FieldNamesLine) + "\n");
    EXPECT_EQ(closed.err, "fourfold-report: cannot write to standard output: Broken pipe\n");

    ProcessIo full;
    full.input = "40 15 15 3\n";
    // On Linux, writes to this device fail with the error for a full disk, so a single table is
    // enough.
    full.outputPath = "/dev/full";
    const ProcessResult noSpace = RunTool({"--batch", "--format", "json"}, full);
    EXPECT_EQ(noSpace.status, 1);
    EXPECT_EQ(noSpace.err,
              "fourfold-report: cannot write to standard output: No space left on device\n");
}

// The batch input may stand anywhere among the options.
TEST(BatchTest, TheInputFileMayStandAnywhereAmongTheOptions) {
    char path[] = "/tmp/fourfold-batch-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string tables = "40 15 15 3\n1 2 3 4\n";
    ASSERT_EQ(write(fd, tables.data(), tables.size()), static_cast<ssize_t>(tables.size()));
    close(fd);
    const ProcessResult after = RunTool({"--batch", path, "--format", "tsv"});
    const ProcessResult before = RunTool({"--batch", "--format", "tsv", path});
    // This run names no format, so its match with the others also fixes tsv as the default for a
    // batch.
    const ProcessResult first = RunTool({path, "--batch"});
    unlink(path);
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(Lines(after.out).size(), 3u);
    EXPECT_EQ(before.out, after.out);
    EXPECT_EQ(first.out, after.out);
}

TEST(BatchTest, AnInputThatCannotBeReadIsAFailure) {
    const ProcessResult missing = RunTool({"--batch", "/nonexistent/tables.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(
        missing.err,
        "fourfold-report: cannot open '/nonexistent/tables.txt': No such file or directory\n");

    // A directory can be opened but not read, so this reaches the read error, where the missing
    // file above stops at opening.
    const ProcessResult directory = RunTool({"--batch", "/tmp"});
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, "fourfold-report: cannot read the batch input: Is a directory\n");
}

// Input that arrives for longer than a second: the terminal shows the
// progress, a redirected standard error nothing.
TEST(BatchTest, ProgressShowsOnATerminalOnly) {
    ProcessIo io;
    io.input = "40 15 15 3\n";
    io.inputPause = std::chrono::milliseconds(1300);
    io.laterInput = "1 2 3 4\n";
    const ProcessResult redirected = RunTool({"--batch"}, io);
    EXPECT_EQ(redirected.status, 0);
    EXPECT_EQ(redirected.err, "");
    EXPECT_EQ(Lines(redirected.out).size(), 3u);

    // The rest of io stays as it was, so the two runs differ only in where standard error goes.
    io.errorToTerminal = true;
    const ProcessResult onTerminal = RunTool({"--batch"}, io);
    EXPECT_EQ(onTerminal.status, 0);
    EXPECT_NE(onTerminal.err.find("fourfold-report: 2 tables, "), std::string::npos)
        << onTerminal.err;
    EXPECT_NE(onTerminal.err.find(" tables/s"), std::string::npos);
    EXPECT_EQ(onTerminal.out, redirected.out);
}

} // namespace
