#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    close(fd);
    return text;
}

// Runs the report tool with the given arguments; its outputs are small, so
// reading standard output to the end before standard error cannot block.
// Standard output goes to outputPath instead of the pipe when one is given.
ToolResult RunTool(std::vector<std::string> args, const char* outputPath = nullptr) {
    args.insert(args.begin(), FOURFOLD_REPORT_TOOL);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        ADD_FAILURE() << "pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputPath)
        posix_spawn_file_actions_addopen(&actions, 1, outputPath, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    EXPECT_EQ(spawned, 0) << argv[0];

    ToolResult run;
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string TableHead = "[DATA]\r\n"
                              "\r\n"
                              "[SAMPLE VALUES]\r\n";

TEST(ReportToolTest, WritesTheReportOfTheDefaultTableWithCrLf) {
    const ToolResult run = RunTool({"40", "15", "15", "3"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, TableHead + "a=40\r\n"
                                   "b=15\r\n"
                                   "c=15\r\n"
                                   "d=3\r\n"
                                   "[PERIPHERAL VALUES]\r\n"
                                   "n1_=55\r\n"
                                   "n2_=18\r\n"
                                   "n_1=55\r\n"
                                   "n_2=18\r\n"
                                   "n  =73\r\n"
                                   "[EXPECTED VALUES]\r\n"
                                   "Ea=41.4383561643836\r\n"
                                   "Eb=13.5616438356164\r\n"
                                   "Ec=13.5616438356164\r\n"
                                   "Ed=4.43835616438356\r\n"
                                   "[YATES CONDITION]\r\n"
                                   "condition=OK\r\n"
                                   "\r\n"
                                   "[RESULTS]\r\n"
                                   "\r\n"
                                   "[FISHER]\r\n"
                                   "P1=0.531645615819319\r\n"
                                   "P2=0.284303717960563\r\n"
                                   "[YATES]\r\n"
                                   "CHISQ=0.349489082746659\r\n"
                                   "P=0.55440249049656\r\n"
                                   "[CHISQ]\r\n"
                                   "CHISQ=0.821166207529844\r\n"
                                   "P=0.364839414695189\r\n");
}

TEST(ReportToolTest, AcceptsSignsLeadingZerosAndTheWholeRange) {
    EXPECT_EQ(RunTool({"+40", "015", "15", "3"}).out, RunTool({"40", "15", "15", "3"}).out);
    const ToolResult run = RunTool({"-2147483648", "2147483647", "1", "1"});
    EXPECT_NE(run.out.find("\r\na=-2147483648\r\nb=2147483647\r\n"), std::string::npos);
}

// A failing step leaves the report as it stands: here the expected
// frequencies and results of the initial, all-zero record.
TEST(ReportToolTest, FailingStepPrintsTheReportThenTheMessage) {
    const ToolResult zeroRow = RunTool({"0", "0", "5", "5"});
    EXPECT_EQ(zeroRow.status, 1);
    EXPECT_EQ(zeroRow.err, "0 による浮動小数点数除算\n");
    EXPECT_NE(zeroRow.out.find("\r\nn  =10\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\nEc=5\r\n"), std::string::npos);
    EXPECT_NE(zeroRow.out.find("\r\n[CHISQ]\r\nCHISQ=0\r\nP=0\r\n"), std::string::npos);

    const ToolResult allZero = RunTool({"0", "0", "0", "0"});
    EXPECT_EQ(allZero.status, 1);
    EXPECT_EQ(allZero.err, "不正な浮動小数点数演算命令\n");
    EXPECT_NE(allZero.out.find("\r\nn  =0\r\n[EXPECTED VALUES]\r\nEa=0\r\n"), std::string::npos);
    EXPECT_NE(allZero.out.find("\r\ncondition=NG\r\n"), std::string::npos);
}

// The report used to be lost on a full disk with exit status 0.
TEST(ReportToolTest, UnwritableOutputIsAFailure) {
    const ToolResult run = RunTool({"40", "15", "15", "3"}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("fourfold-report: cannot write the report: ", 0), 0u) << run.err;
}

TEST(ReportToolTest, RefusesAnythingButFourIntegerCounts) {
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
    };
    for (const auto& args : refused) {
        const ToolResult run = RunTool(args);
        const std::string shown = testing::PrintToString(args);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown;
    }
}

TEST(ReportToolTest, HelpExplainsTheUsage) {
    const ToolResult run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: fourfold-report A B C D\n", 0), 0u);
    EXPECT_NE(run.out.find("Exit status"), std::string::npos);
}

} // namespace
