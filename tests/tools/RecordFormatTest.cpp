/*
 * Checks the tsv and json records that the tool writes for a single table. RunFormat makes a
 * command line of a TableCase and runs it, and TsvRecord names the values of the output. These are
 * compared with literals, or with the results of the analysis library called here on the same
 * counts. Tables whose steps fail, and one with negative counts, show which fields become NA. The
 * json is read back by a Python process and compared with the tsv of the same table, so its values
 * are only as well tested as those of the tsv.
 */
#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "analysis/report/TableAnalysis.h"
#include "tests/tools/RecordCheck.h"
#include "tests/tools/ToolProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TableCase {
    std::int32_t a, b, c, d;
};

std::vector<std::string> TableArgs(const TableCase& t) {
    return {std::to_string(t.a), std::to_string(t.b), std::to_string(t.c), std::to_string(t.d)};
}

// The level is passed on as text, so that a test can convert the very same text for its own
// calculation.
ProcessResult RunFormat(const std::string& format, const TableCase& t,
                        const std::string& level = "0.95") {
    std::vector<std::string> args = {"--format", format, "--conf-level", level};
    const std::vector<std::string> counts = TableArgs(t);
    args.insert(args.end(), counts.begin(), counts.end());
    return RunTool(args);
}

TEST(RecordFormatTest, TsvIsAHeaderOfTheFieldNamesAndOneLineOfValues) {
    const ProcessResult run = RunFormat("tsv", {40, 15, 15, 3});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // Ends the test on a wrong count, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], FieldNamesLine);
    EXPECT_EQ(run.out.back(), '\n');
    // 3025/73, 324/73 and the Yates condition, as literals.
    const auto record = TsvRecord(lines[0], lines[1]);
    // The first row and column both total 55 of n = 73, so Ea is 55 * 55 / 73 = 3025/73; the
    // second ones total 18, so Ed is 18 * 18 / 73 = 324/73. Both literals have 17 significant
    // digits.
    EXPECT_EQ(record.at("Ea"), "41.438356164383562");
    EXPECT_EQ(record.at("Ed"), "4.4383561643835616");
    EXPECT_EQ(record.at("yates_condition"), "OK");
    EXPECT_EQ(record.at("error"), "");
}

// Every value against the report's analysis and the measures the analysis
// library computes, at two confidence levels, for typical, tied, zero-cell,
// empty-row and largest tables. The Fisher probabilities are those of the
// measures, which are defined beyond the report's capacity too.
TEST(RecordFormatTest, TsvCarriesTheReportValuesAndEveryMeasure) {
    const std::vector<TableCase> tables = {
        {40, 15, 15, 3},
        {3, 1, 1, 3},
        {4, 6, 6, 4},
        {0, 5, 3, 7},
        {697, 1104, 149413, 235489},
        {30001, 2, 3, 30004},
        {2147483647, 1, 1, 2147483647},
    };
    for (const TableCase& t : tables) {
        for (const char* level : {"0.95", "0.9"}) {
            const std::string shown = testing::PrintToString(TableArgs(t)) + " at " + level;
            const ProcessResult run = RunFormat("tsv", t, level);
            EXPECT_EQ(run.status, 0) << shown;
            const std::vector<std::string> lines = Lines(run.out);
            ASSERT_EQ(lines.size(), 2u) << shown;
            const auto record = TsvRecord(lines[0], lines[1]);

            // The reference is calculated by the library itself. This shows that the tool puts the
            // right value into each field and writes it precisely enough, not that the library's
            // formulas are right.
            TTableAnalysis table = TTableAnalysis::OfCounts({t.a, t.b, t.c, t.d});
            AnalyseWholeTable(table);
            // The row totals of the largest table are 2147483647 + 1, one more than 32 signed bits
            // hold, so the list keeps its numbers in 64 bits.
            const std::pair<const char*, std::int64_t> integers[] = {
                {"a", t.a},         {"b", t.b},         {"c", t.c},
                {"d", t.d},         {"n1_", table.n1_}, {"n2_", table.n2_},
                {"n_1", table.n_1}, {"n_2", table.n_2}, {"n", table.n}};
            for (const auto& [name, value] : integers)
                EXPECT_EQ(record.at(name), std::to_string(value)) << name << " " << shown;
            const std::pair<const char*, long double> reals[] = {{"Ea", table.Ea},
                                                                 {"Eb", table.Eb},
                                                                 {"Ec", table.Ec},
                                                                 {"Ed", table.Ed},
                                                                 {"chisq", table.ChiSq},
                                                                 {"chisq_p", table.ChiSqP},
                                                                 {"yates_chisq", table.YatesChiSq},
                                                                 {"yates_p", table.YatesP}};
            for (const auto& [name, value] : reals)
                EXPECT_TRUE(WritesValue(record.at(name), MeasureValue::Of(value)))
                    << name << " " << shown;
            EXPECT_EQ(record.at("yates_condition"), table.YatesOK ? "OK" : "NG") << shown;

            // Converts the level from its text to long double: a double 0.9 would be a slightly
            // different level, and the limits are compared to 17 digits.
            const EffectMeasures measures =
                ComputeEffectMeasures(t.a, t.b, t.c, t.d, std::stold(level));
            EXPECT_TRUE(WritesValue(record.at("fisher_two_sided"), measures.fisher_two_sided))
                << shown;
            EXPECT_TRUE(WritesValue(record.at("fisher_one_sided"), measures.fisher_one_sided))
                << shown;
            // Each entry holds a field's name and a pointer to its member, so an entry added to
            // EffectMeasureFields is checked here without a change to the test.
            for (const EffectMeasureField& field : EffectMeasureFields)
                EXPECT_TRUE(WritesValue(record.at(std::string(field.name)), measures.*field.member))
                    << field.name << " " << shown;
            EXPECT_EQ(record.at("error"), "") << shown;
        }
    }
}

// A failing step leaves the values before it and makes its own and the later
// report values NA: no zero passes for a statistic that was never computed.
TEST(RecordFormatTest, AFailingStepLeavesItsValuesNaAndItsMessageInTheError) {
    // The fields list names with their exact text; a field that isn't listed isn't checked.
    struct FailureCase {
        TableCase table;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // With an empty first row Ea = 0 * 5 / 10 = 0 and Ec = 10 * 5 / 10 = 5 can still be
    // calculated, and chisq is the first value to fail, by a division by zero. With n = 0 the
    // expected values fail already, as an invalid operation, so NA starts at Ea and includes the
    // Yates condition.
    const std::vector<FailureCase> cases = {
        {{0, 0, 5, 5},
         {{"n", "10"},
          {"Ea", "0"},
          {"Ec", "5"},
          {"yates_condition", "NG"},
          {"chisq", "NA"},
          {"chisq_p", "NA"},
          {"yates_chisq", "NA"},
          {"yates_p", "NA"},
          {"error", "0 による浮動小数点数除算"}}},
        {{0, 0, 0, 0},
         {{"n", "0"},
          {"Ea", "NA"},
          {"Ed", "NA"},
          {"yates_condition", "NA"},
          {"chisq", "NA"},
          {"yates_p", "NA"},
          {"error", "不正な浮動小数点数演算命令"}}},
    };
    for (const FailureCase& failure : cases) {
        const ProcessResult run = RunFormat("tsv", failure.table);
        const std::string shown = testing::PrintToString(TableArgs(failure.table));
        // The record is written in spite of the failure, and the message stands in its error field
        // and not on standard error, as it does with the text report.
        EXPECT_EQ(run.status, 1) << shown;
        EXPECT_EQ(run.err, "") << shown;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << shown;
        const auto record = TsvRecord(lines[0], lines[1]);
        for (const auto& [name, value] : failure.fields)
            EXPECT_EQ(record.at(name), value) << name << " " << shown;
    }
}

// A negative statistic (only negative counts give one) has the probability
// -1 in the report: not a probability, so NA here.
TEST(RecordFormatTest, TheReportsMarkerOfANegativeStatisticIsNa) {
    // The row totals are -4 and 14 and the column totals 5 and 5, so chisq is 10 * 30 * 30 / (-4 *
    // 14 * 5 * 5), about -6.4. No step fails, hence status 0.
    const ProcessResult run = RunFormat("tsv", {-5, 1, 10, 4});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const auto record = TsvRecord(lines[0], lines[1]);
    EXPECT_EQ(record.at("chisq").front(), '-');
    EXPECT_EQ(record.at("chisq_p"), "NA");
    EXPECT_EQ(record.at("yates_p"), "NA");
    EXPECT_EQ(record.at("or_sample"), "NA");
}

// Python's json module, strict: NaN and Infinity literals are refused. Prints
// each member as name, kind (number or string) and its text.
const char* const JsonMembers = R"(
import json, sys
def refuse(literal):
    raise ValueError('non-standard literal ' + literal)
def number(text):
    return ('number', text)
for line in sys.stdin:
    members = json.loads(line, parse_constant=refuse, parse_int=number, parse_float=number,
                         object_pairs_hook=list)
    for name, value in members:
        kind, text = value if isinstance(value, tuple) else ('string', value)
        print(name, kind, text, sep='\t')
)";

TEST(RecordFormatTest, JsonIsOneStrictObjectWithTheValuesOfTsv) {
    // The values that json has to write as strings, since it has no number for them.
    const std::vector<std::string> words = {"NA", "Inf", "-Inf", "OK", "NG"};
    for (const TableCase& t : std::vector<TableCase>{{40, 15, 15, 3}, {0, 0, 0, 0}, {3, 0, 0, 3}}) {
        const std::string shown = testing::PrintToString(TableArgs(t));
        const ProcessResult json = RunFormat("json", t);
        EXPECT_EQ(Lines(json.out).size(), 1u) << shown;
        EXPECT_EQ(json.status, RunFormat("tsv", t).status) << shown;
        ProcessIo io;
        io.input = json.out;
        // The script keeps the literal text of each number, so no conversion to a Python float can
        // hide a differing digit. A refused literal raises an exception, and the nonzero status of
        // Python then ends the test with its message.
        const ProcessResult parsed = RunProgram({FOURFOLD_PYTHON3, "-c", JsonMembers}, io);
        ASSERT_EQ(parsed.status, 0) << shown << parsed.err;

        const std::vector<std::string> tsv = Lines(RunFormat("tsv", t).out);
        ASSERT_EQ(tsv.size(), 2u);
        const std::vector<std::string> names = TabFields(tsv[0]);
        const std::vector<std::string> values = TabFields(tsv[1]);
        const std::vector<std::string> members = Lines(parsed.out);
        // Members are matched with the tsv fields by position: json must have the same fields in
        // the same order, and none twice.
        ASSERT_EQ(members.size(), names.size()) << shown;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The error is a string whatever it contains, even when it is empty. For the all-zero
            // table chisq has to come back as a string NA, but n as a number 0.
            const bool isString = names[k] == "error" ||
                                  std::find(words.begin(), words.end(), values[k]) != words.end();
            EXPECT_EQ(members[k],
                      names[k] + "\t" + (isString ? "string" : "number") + "\t" + values[k])
                << shown;
        }
    }
}

} // namespace
