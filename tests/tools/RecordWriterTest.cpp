#include "tools/RecordOutput.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A design of three fields, the last behind the flag "extra", and rows of
// two fields behind the flag "rows".
constexpr FieldDescription SmallFields[] = {
    {"count", FieldKind::Count},
    {"ratio", FieldKind::Real},
    {"later", FieldKind::Real, "extra"},
};
constexpr FieldDescription RowFields[] = {
    {"label", FieldKind::Text},
    {"weight", FieldKind::Real},
};
const RecordDescription SmallDesign{
    "small", SmallFields, nullptr, nullptr, {"parts", RowFields, "rows"}};

Record SmallRecord(std::string error = {}) {
    return {{std::int64_t{7}, MeasureValue::Of(0.25L), MeasureValue::Infinite(true)},
            std::move(error),
            {{std::string("first"), MeasureValue::Of(1.5L)},
             {std::string("second"), MeasureValue::NotAvailable()}}};
}

RecordOptions WithGroups(std::vector<std::string_view> groups) {
    RecordOptions options;
    options.groups = std::move(groups);
    return options;
}

// Json writes a record's rows as an array of objects; tsv, one line a
// record, leaves them out.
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
             Case{OutputFormat::Json,
                  {"rows"},
                  R"({"count":7,"ratio":0.25,"parts":[{"label":"first","weight":1.5},)"
                  R"({"label":"second","weight":"NA"}],"error":""})"
                  "\n"},
             Case{OutputFormat::Tsv, {"rows"}, "count\tratio\terror\n7\t0.25\t\n"},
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
