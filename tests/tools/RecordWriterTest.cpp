#include "tools/RecordOutput.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A design of three fields, the last behind the flag "extra".
constexpr FieldDescription SmallFields[] = {
    {"count", FieldKind::Count},
    {"ratio", FieldKind::Real},
    {"later", FieldKind::Real, "extra"},
};
const RecordDescription SmallDesign{"small", SmallFields, nullptr, nullptr};

Record SmallRecord(std::string error = {}) {
    return {{std::int64_t{7}, MeasureValue::Of(0.25L), MeasureValue::Infinite(true)},
            std::move(error)};
}

RecordOptions WithGroups(std::vector<std::string_view> groups) {
    RecordOptions options;
    options.groups = std::move(groups);
    return options;
}

TEST(RecordWriterTest, WritesAFieldGroupOnlyWhenItsFlagIsOn) {
    struct Case {
        OutputFormat format;
        std::vector<std::string_view> groups;
        std::string expected;
    };
    for (const Case& c : {
             Case{OutputFormat::Tsv, {}, "count\tratio\terror\n7\t0.25\t\n"},
             Case{OutputFormat::Tsv, {"extra"}, "count\tratio\tlater\terror\n7\t0.25\t-Inf\t\n"},
             Case{OutputFormat::Tsv, {"other"}, "count\tratio\terror\n7\t0.25\t\n"},
             Case{OutputFormat::Json,
                  {},
                  R"({"count":7,"ratio":0.25,"error":""})"
                  "\n"},
             Case{OutputFormat::Json,
                  {"extra"},
                  R"({"count":7,"ratio":0.25,"later":"-Inf","error":""})"
                  "\n"},
         }) {
        const RecordWriter writer(c.format, SmallDesign, WithGroups(c.groups));
        std::string out = writer.Header();
        writer.Append(out, SmallRecord());
        EXPECT_EQ(out, c.expected);
    }
}

// The error is the last field of every record; tsv keeps a record on one
// line of its fields, json escapes what it must.
TEST(RecordWriterTest, WritesTheErrorLastAsText) {
    const Record record = SmallRecord("line 3:\tbad \"x\"\r\n");
    std::string tsv, json;
    RecordWriter(OutputFormat::Tsv, SmallDesign, {}).Append(tsv, record);
    RecordWriter(OutputFormat::Json, SmallDesign, {}).Append(json, record);
    EXPECT_EQ(tsv, "7\t0.25\tline 3: bad \"x\"  \n");
    EXPECT_EQ(json, R"({"count":7,"ratio":0.25,"error":"line 3:\u0009bad \"x\"\u000d\u000a"})"
                    "\n");
}

} // namespace
