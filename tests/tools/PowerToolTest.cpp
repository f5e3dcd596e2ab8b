/*
 * Runs the tool's power and sample-size subcommands as processes and checks their exit status,
 * output and messages. OneRecord turns the output of a run into a map from field name to text, so
 * that the assertions ask for fields and not for columns. The expected numbers are literals, or
 * come from running power on the sizes that sample-size found. The bound on the size of a study is
 * checked without a process, by calling LargestFirstGroup.
 */
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"
#include "tools/PowerCommands.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Any number of lines but two is recorded as a failure that shows both streams, and the map is
// then empty. The callers' at() throws on the missing field, which ends the test instead of
// reading past the lines.
std::map<std::string, std::string> OneRecord(const ProcessResult& run) {
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(lines.size(), 2u) << run.out << run.err;
    return lines.size() == 2 ? TsvRecord(lines[0], lines[1]) : std::map<std::string, std::string>{};
}

// The exact power of Fisher's test of 0.3 against 0.5, 50 a group, and its
// pooled normal approximation, as published (five digits).
TEST(PowerToolTest, PowerWithTheDefaultsAndFractions) {
    const ProcessResult run = RunTool({"power", "--p1", "0.3", "--p2", "0.5", "--n1", "50"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Lines(run.out).at(0), "test\talpha\tp1\tp2\tn1\tn2\tpower_exact\t"
                                    "power_normal_pooled\tpower_normal_arcsine\terror");
    const auto record = OneRecord(run);
    EXPECT_EQ(record.at("test"), "fisher");
    EXPECT_EQ(record.at("alpha"), "0.05");
    // No --n2 was given, so the second group takes the size of the first.
    EXPECT_EQ(record.at("n2"), "50");
    // Seven characters are "0." and five digits, cut and not rounded: 0.463469 would pass,
    // 0.463470 would not.
    EXPECT_EQ(record.at("power_exact").substr(0, 7), "0.46346");
    EXPECT_EQ(record.at("power_normal_pooled").substr(0, 7), "0.53308");
    EXPECT_EQ(record.at("error"), "");

    // The same study as above, with 1/20 for the default alpha and both spellings of an option.
    // The whole output has to be equal, so a fraction may not differ from its decimal even in the
    // last digit written.
    const ProcessResult fractions = RunTool({"power", "--p1=3/10", "--p2", "1/2", "--n1", "50",
                                             "--n2=50", "--alpha", "1/20", "--test", "fisher"});
    EXPECT_EQ(fractions.out, run.out);
    EXPECT_EQ(OneRecord(RunTool({"power", "--p1", "0.1", "--p2", "0.6", "--n1", "20"}))
                  .at("power_exact")
                  .substr(0, 7),
              "0.90847");

    const ProcessResult json =
        RunTool({"power", "--p1", "0.3", "--p2", "0.5", "--n1", "50", "--format", "json"});
    EXPECT_EQ(json.status, 0);
    // A search backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(json.out.rfind(R"({"test":"fisher","alpha":0.05,"p1":0.3,"p2":0.5,"n1":50,"n2":50,)", 0), 0u)
        << json.out;
    EXPECT_EQ(Lines(json.out).size(), 1u);
}

// The first n1 reaches the target, and the power of that study is the one
// the power subcommand gives; the stable n1 comes no earlier.
TEST(PowerToolTest, SampleSizeReachesTheTargetPower) {
    const ProcessResult run =
        RunTool({"sample-size", "--p1", "0.3", "--p2", "0.5", "--power", "0.8", "--ratio", "2"});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Lines(run.out).at(0),
              "test\talpha\tp1\tp2\tratio\ttarget_power\tn1_first\tn2_first\tpower_first\t"
              "n1_stable\tn2_stable\tpower_stable\terror");
    const auto record = OneRecord(run);
    const long long n1 = std::stoll(record.at("n1_first"));
    // The ratio is the second group over the first, so 2 doubles n1.
    EXPECT_EQ(std::stoll(record.at("n2_first")), 2 * n1);
    EXPECT_GE(std::stold(record.at("power_first")), 0.8L);
    EXPECT_GE(std::stoll(record.at("n1_stable")), n1);
    EXPECT_GE(std::stold(record.at("power_stable")), 0.8L);
    // The sizes go back in as the text they were written in, and the powers are compared as text:
    // both subcommands must arrive at the same digits.
    const auto power = OneRecord(RunTool({"power", "--p1", "0.3", "--p2", "0.5", "--n1",
                                          record.at("n1_first"), "--n2", record.at("n2_first")}));
    EXPECT_EQ(power.at("power_exact"), record.at("power_first"));
}

// The check that the power stays at the target stops at the largest study.
TEST(PowerToolTest, TheLargestFirstGroupKeepsTheStudyWithinTheBound) {
    // The pairs fit a total of 20000. Ratio 2 gives 6666 + 13332 = 19998, while 6667 + 13334 =
    // 20001 is too many. A ratio of 1e-9 still leaves one for the second group, hence 19999.
    for (const auto& [ratio, n1] : std::vector<std::pair<long double, std::int64_t>>{
             {1, 10000}, {2, 6666}, {0.3L, 15384}, {1e-9L, 19999}, {19999, 1}})
        EXPECT_EQ(LargestFirstGroup(ratio), n1) << static_cast<double>(ratio);
}

// Most rows add one bad argument to a command that is complete without it, so that nothing else
// can cause the refusal; the others leave out something required or misplace a subcommand.
TEST(PowerToolTest, RefusesEachBadArgumentNamingIt) {
    const std::vector<std::string> power = {"power", "--p1", "0.3", "--p2", "0.5", "--n1", "50"};
    const std::vector<std::string> size = {"sample-size", "--p1",    "0.3", "--p2",
                                           "0.5",         "--power", "0.8"};
    // Takes the command by value, so the base lists stay as they are for the next row.
    const auto with = [](std::vector<std::string> args, std::vector<std::string> more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        const char* named;
    } refused[] = {
        {with(power, {"--p1", "1.5"}), "--p1"},
        {with(power, {"--p1", "-0.1"}), "--p1"},
        {with(power, {"--p2", "x"}), "--p2"},
        {with(power, {"--p2", "1/0"}), "--p2"},
        {with(power, {"--alpha", "0"}), "--alpha"},
        {with(power, {"--alpha", "1/1"}), "--alpha"},
        {with(power, {"--alpha", "nan"}), "--alpha"},
        {with(power, {"--n1", "0"}), "--n1"},
        {with(power, {"--n1", "2.5"}), "--n1"},
        {with(power, {"--n2", "-3"}), "--n2"},
        {with(power, {"--test", "wald"}), "--test"},
        {with(power, {"--format", "report"}), "--format"},
        {with(power, {"--power", "0.8"}), "--power"},
        {with(power, {"50"}), "'50'"},
        {{"power", "--p2", "0.5", "--n1", "50"}, "--p1"},
        {{"power", "--p1", "0.5", "--n1", "50"}, "--p2"},
        {{"power", "--p1", "0.3", "--p2", "0.5"}, "--n1"},
        {{"power", "--p1", "0.3", "--p2", "0.5", "--n1"}, "--n1"},
        {with(size, {"--power", "1"}), "--power"},
        {with(size, {"--power", "0"}), "--power"},
        {with(size, {"--ratio", "0"}), "--ratio"},
        {with(size, {"--ratio", "inf"}), "--ratio"},
        {with(size, {"--n1", "50"}), "--n1"},
        {{"sample-size", "--p1", "0.3", "--p2", "0.5"}, "--power"},
        // Subcommands only in first place.
        {{"--format", "tsv", "power", "--p1", "0.3"}, "'--p1'"},
        {{"1", "2", "3", "power"}, "'power'"},
        {{"1", "2", "3", "4", "sample-size"}, "'sample-size'"},
    };
    for (const auto& r : refused) {
        const ProcessResult run = RunTool(r.args);
        // Status 2 stands for a refused command line, and nothing may reach standard output, where
        // a reader would take it for a record.
        EXPECT_EQ(run.status, 2) << testing::PrintToString(r.args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(r.named), std::string::npos)
            << testing::PrintToString(r.args) << ": " << run.err;
    }
}

TEST(PowerToolTest, EachSubcommandHasItsHelp) {
    for (const char* command : {"power", "sample-size"}) {
        const ProcessResult run = RunTool({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind(std::string("usage: fourfold-report ") + command, 0), 0u);
        for (const char* topic : {"--p1", "--alpha", "--test", "boschloo", "3/10", "error"})
            EXPECT_NE(run.out.find(topic), std::string::npos) << command << ": " << topic;
    }
    EXPECT_NE(RunTool({"--help"}).out.find("fourfold-report power"), std::string::npos);
}

} // namespace
